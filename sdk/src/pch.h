// Heavy headers shared by most of the SDK's sources.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
