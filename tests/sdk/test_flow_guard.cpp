// Whatever a flow fails to handle must still reach the game as a result.
#include "LogCapture.h"
#include "Velmora/FlowGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ::testing::ElementsAre;

TEST(RunGuarded, AnEscapingExceptionBecomesUnknownError) {
  LogCapture log;
  SDKResult result;
  RunGuarded("Velmora::Init", result, [&] {
    result.event = "init";
    result.code = 200;
    result.data = 5;
    throw std::runtime_error("out of handles");
  });
  EXPECT_EQ(result.code, -1);
  EXPECT_EQ(result.status, "error");
  EXPECT_EQ(result.msg, "Unknown Error");
  EXPECT_EQ(result.event, "init");
  EXPECT_TRUE(result.data.is_null());
  EXPECT_THAT(log.Lines(), ElementsAre("[error] Velmora::Init stopped by an exception: out of handles"));
}

TEST(RunGuarded, AnythingThrownIsCaught) {
  LogCapture log;
  SDKResult result;
  RunGuarded("Velmora::Report", result, [] { throw 42; });
  EXPECT_EQ(result.code, -1);
  EXPECT_THAT(log.Lines(), ElementsAre("[error] Velmora::Report stopped by an unknown exception"));
}

TEST(RunGuarded, AFlowThatReturnsKeepsItsResult) {
  LogCapture log;
  SDKResult result;
  RunGuarded("Velmora::Report", result, [&] { result.code = 20103; });
  EXPECT_EQ(result.code, 20103);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
