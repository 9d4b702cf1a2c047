# Build settings shared by every target of both architectures.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
# Line tables are enough for Wine's crash backtraces; full debug info of the
# header-only libraries makes every statically linked test binary ~100 MB.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)

set(VMPC_REPO_ROOT ${CMAKE_SOURCE_DIR})
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(VMPC_DIST_DIR ${VMPC_REPO_ROOT}/dist/win64)
else()
  set(VMPC_DIST_DIR ${VMPC_REPO_ROOT}/dist/win32)
endif()

add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# libgcc, libstdc++ and winpthread go into every binary: on Windows nothing
# beyond the system DLLs is needed.
add_link_options(-static -static-libgcc -static-libstdc++)

# Header-only libraries from the host's Debian packages, exposed one by one so
# that the host's /usr/include never lands on the cross compiler's path.
set(VMPC_THIRDPARTY_INCLUDE ${CMAKE_BINARY_DIR}/thirdparty/include)
file(MAKE_DIRECTORY ${VMPC_THIRDPARTY_INCLUDE})
foreach(entry spdlog fmt nlohmann)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${VMPC_THIRDPARTY_INCLUDE}/${entry} SYMBOLIC)
endforeach()
file(CREATE_LINK /usr/include/stb ${VMPC_THIRDPARTY_INCLUDE}/stb SYMBOLIC)

add_library(thirdparty_fmt INTERFACE)
target_include_directories(thirdparty_fmt SYSTEM INTERFACE ${VMPC_THIRDPARTY_INCLUDE})
target_compile_definitions(thirdparty_fmt INTERFACE FMT_HEADER_ONLY)
add_library(thirdparty::fmt ALIAS thirdparty_fmt)

add_library(thirdparty_spdlog INTERFACE)
target_compile_definitions(thirdparty_spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
target_link_libraries(thirdparty_spdlog INTERFACE thirdparty::fmt)
add_library(thirdparty::spdlog ALIAS thirdparty_spdlog)

add_library(thirdparty_json INTERFACE)
target_include_directories(thirdparty_json SYSTEM INTERFACE ${VMPC_THIRDPARTY_INCLUDE})
add_library(thirdparty::json ALIAS thirdparty_json)

add_library(thirdparty_stb INTERFACE)
target_include_directories(thirdparty_stb SYSTEM INTERFACE ${VMPC_THIRDPARTY_INCLUDE}/stb)
add_library(thirdparty::stb ALIAS thirdparty_stb)

# zlib from libz-mingw-w64-dev, inside the MinGW sysroot.
find_library(VMPC_ZLIB NAMES libz.a z REQUIRED)
add_library(thirdparty_zlib INTERFACE)
target_link_libraries(thirdparty_zlib INTERFACE ${VMPC_ZLIB})
add_library(thirdparty::zlib ALIAS thirdparty_zlib)

# libcurl, cross-built by scripts/setup.sh into the cache (x86_64 only).
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  if(NOT DEFINED VMPC_CURL_PREFIX)
    set(VMPC_CURL_PREFIX "$ENV{VMPC_CACHE}/curl-x86_64-w64-mingw32")
  endif()
  if(NOT EXISTS ${VMPC_CURL_PREFIX}/lib/libcurl.a)
    message(FATAL_ERROR "libcurl not found in '${VMPC_CURL_PREFIX}': run scripts/setup.sh")
  endif()
  add_library(thirdparty_curl INTERFACE)
  target_include_directories(thirdparty_curl SYSTEM INTERFACE ${VMPC_CURL_PREFIX}/include)
  target_compile_definitions(thirdparty_curl INTERFACE CURL_STATICLIB)
  target_link_libraries(thirdparty_curl INTERFACE ${VMPC_CURL_PREFIX}/lib/libcurl.a
    thirdparty::zlib ws2_32 crypt32 secur32 bcrypt advapi32 iphlpapi)
  add_library(thirdparty::curl ALIAS thirdparty_curl)
endif()

# GoogleTest, built for this architecture from Debian's sources.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Runs a test binary under Wine and fails it on a crash line or a missing
# GoogleTest summary, since Wine's exit code alone can't be trusted.
set(VMPC_WINE_GUARD ${VMPC_REPO_ROOT}/scripts/wine-test-guard.sh)

# vmpc_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s])
function(vmpc_add_gtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${VMPC_WINE_GUARD} $<TARGET_FILE:${name}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
  if("window" IN_LIST T_LABELS)
    # Tests that read pixels off the shared display must not overlap.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()

# vmpc_add_pytest(<name> <script> [DEPENDS targets...]): a host-side Python test
# that drives Windows binaries under Wine (helpers in tests/lib).
function(vmpc_add_pytest name script)
  cmake_parse_arguments(T "" "TIMEOUT" "LABELS" ${ARGN})
  add_test(NAME ${name} COMMAND python3 -u ${script})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
    ENVIRONMENT "VMPC_BUILD_DIR=${CMAKE_BINARY_DIR};VMPC_DIST_DIR=${VMPC_DIST_DIR};PYTHONPATH=${VMPC_REPO_ROOT}/tests/lib;PYTHONDONTWRITEBYTECODE=1")
  if("window" IN_LIST T_LABELS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()

# Copies a deliverable into dist/ after every build.
function(vmpc_dist target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VMPC_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${VMPC_DIST_DIR}/)
endfunction()
