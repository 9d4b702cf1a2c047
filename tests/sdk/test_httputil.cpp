// Parameter text, signing, and the verdict on a response.
#include "Global.h"
#include "LogCapture.h"
#include "Utils/httpUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kSecret[] = "4b9e0c7a21d6f385e0a9c4172b6d3f58";

class SecretScope {
 public:
  explicit SecretScope(std::string secret) : saved_(GlobalConfig::client_secret) {
    GlobalConfig::client_secret = std::move(secret);
  }
  ~SecretScope() { GlobalConfig::client_secret = saved_; }

 private:
  std::string saved_;
};

struct ParamsCase {
  const char* name;
  json params;
  const char* text;
};

class BuildParamsTest : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(BuildParamsTest, WritesSortedPairsUnescaped) {
  LogCapture log;
  EXPECT_EQ(httputil::BuildParams(GetParam().params), GetParam().text);
  EXPECT_THAT(log.Lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildParamsTest,
    ::testing::Values(
        ParamsCase{"null", json(), ""},
        ParamsCase{"empty_object", json::object(), ""},
        ParamsCase{"empty_array", json::array(), ""},
        ParamsCase{"mixed", json::parse(R"({"b":2,"a":"x","c":true})"), "a=x&b=2&c=true"},
        ParamsCase{"ampersand_and_equals_kept", json::parse(R"({"k":"a&b=c","z":"q\"\\"})"),
                   "k=a&b=c&z=q\"\\"},
        ParamsCase{"string_five", json::parse(R"({"s":"5"})"), "s=5"},
        ParamsCase{"number_five", json::parse(R"({"s":5})"), "s=5"},
        ParamsCase{"float_five", json::parse(R"({"s":5.0})"), "s=5.0"},
        ParamsCase{"null_member", json::parse(R"({"a":null,"b":false})"), "a=null&b=false"},
        ParamsCase{"nested_sorted", json::parse(R"({"n":{"y":1,"x":[1,"z"]}})"),
                   R"(n={"x":[1,"z"],"y":1})"},
        ParamsCase{"byte_order", json::parse(R"({"a":1,"B":2,"ab":3})"), "B=2&a=1&ab=3"},
        ParamsCase{"raw_utf8", json::parse("{\"\xE5\x90\x8D\":\"\xE5\x80\xBC\",\"n\":{\"k\":\"\xC3\xA9\"}}"),
                   "n={\"k\":\"\xC3\xA9\"}&\xE5\x90\x8D=\xE5\x80\xBC"}),
    [](const ::testing::TestParamInfo<ParamsCase>& info) { return info.param.name; });

TEST(BuildParams, ValuesWithoutNamesGiveEmptyTextAndAnErrorLine) {
  for (const json& unnamed : {json::parse("[1,2]"), json(5), json("text")}) {
    LogCapture log;
    EXPECT_EQ(httputil::BuildParams(unnamed), "") << unnamed;
    EXPECT_THAT(log.Lines(),
                ElementsAre("[error] BuildParams error: [json.exception.invalid_iterator.207] "
                            "cannot use key() for non-object iterators"));
  }
}

TEST(Sign, IsMd5OfParamsFollowedBySecret) {
  SecretScope secret(kSecret);
  EXPECT_EQ(httputil::Sign(json::parse(R"({"c":true,"b":2,"a":"x"})")),
            "15fc5abb2b0af57b8ff9c9330a97c62d");
  EXPECT_EQ(httputil::Sign(json::parse("{\"n\":{\"y\":1.5,\"x\":[1,\"z\"]},\"k\":\"\xE5\x90\x8D\"}")),
            "8289124c28db641e42f281daba267785");
}

TEST(Sign, EmptySecretStillSigns) {
  SecretScope secret("");
  EXPECT_EQ(httputil::Sign(json::parse(R"({"a":"x","b":2,"c":true})")),
            "41eee5a03c6cdc68c5d87a918a7ee321");
}

TEST(Sign, NothingToSignGivesEmptyTextAndAnErrorLine) {
  SecretScope secret(kSecret);
  for (const json& empty : {json(), json::object()}) {
    LogCapture log;
    EXPECT_EQ(httputil::Sign(empty), "");
    EXPECT_THAT(log.Lines(), ElementsAre("[error] Failed to build params for signing."));
  }
}

json InitRequest() {
  return json::parse(
      R"({"game_code":"QRB","channel_code":"velmorapc","timestamp":1700000000,"mac":"00-1A-2B-3C-4D-5E"})");
}

TEST(AddSign, PutsSignAtItsSortedPlace) {
  SecretScope secret(kSecret);
  json request = InitRequest();
  HttpParameters query = httputil::AddSign(request);
  const char* sign = "0c7fbdec0476ac6edfc2cc4778c6522a";
  EXPECT_EQ(query, (HttpParameters{{"channel_code", "velmorapc"},
                                   {"game_code", "QRB"},
                                   {"mac", "00-1A-2B-3C-4D-5E"},
                                   {"sign", sign},
                                   {"timestamp", "1700000000"}}));
  EXPECT_EQ(request["sign"], sign);
}

TEST(AddSign, EmptySecretAddsNoSign) {
  SecretScope secret("");
  json request = InitRequest();
  HttpParameters query = httputil::AddSign(request);
  EXPECT_EQ(query.size(), 4u);
  EXPECT_EQ(request, InitRequest());
}

TEST(AddSign, AnArgumentThatIsNoObjectThrowsToTheCaller) {
  for (const char* secret : {kSecret, ""}) {
    SecretScope scope(secret);
    json list = json::parse("[1]");
    EXPECT_THROW(httputil::AddSign(list), json::exception) << "secret '" << secret << "'";
  }
}

struct VerdictCase {
  const char* name;
  HttpResponse response;
  bool success;
  const char* error_text;
  const char* log_line;
};

HttpResponse Response(HttpErrorCode code, std::string message, long status) {
  HttpResponse r;
  r.error_code = code;
  r.error_message = std::move(message);
  r.status_code = status;
  return r;
}

class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, JudgesAndWordsTheResponse) {
  const VerdictCase& c = GetParam();
  LogCapture log;
  EXPECT_EQ(httputil::Success(c.response, "VelmoraSDK Init"), c.success);
  EXPECT_EQ(httputil::ErrorText(c.response), c.error_text);
  if (c.log_line[0] == '\0') {
    EXPECT_THAT(log.Lines(), IsEmpty());
  } else {
    EXPECT_THAT(log.Lines(), ElementsAre(c.log_line));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictTest,
    ::testing::Values(
        VerdictCase{"ok", Response(HttpErrorCode::OK, "", 200), true, "", ""},
        VerdictCase{"no_content", Response(HttpErrorCode::OK, "", 204), false,
                    "HTTP Resp Error: 204", "[error] HTTP Resp Error 204"},
        VerdictCase{"created", Response(HttpErrorCode::OK, "", 201), false,
                    "HTTP Resp Error: 201", "[error] HTTP Resp Error 201"},
        VerdictCase{"server_error", Response(HttpErrorCode::OK, "", 500), false,
                    "HTTP Resp Error: 500", "[error] HTTP Resp Error 500"},
        VerdictCase{"negative", Response(HttpErrorCode::OK, "", -1), false,
                    "HTTP Resp Error: -1", "[error] HTTP Resp Error -1"},
        VerdictCase{"timeout",
                    Response(HttpErrorCode::OPERATION_TIMEDOUT,
                             "Operation timed out after 5001 milliseconds with 0 bytes received", 0),
                    false,
                    "HTTP Req Error: OPERATION_TIMEDOUT - Operation timed out after 5001 "
                    "milliseconds with 0 bytes received",
                    "[error] HTTP Req Error VelmoraSDK Init : OPERATION_TIMEDOUT Operation timed "
                    "out after 5001 milliseconds with 0 bytes received"},
        // A transport failure outweighs a status that arrived before it.
        VerdictCase{"refused_despite_status",
                    Response(HttpErrorCode::COULDNT_CONNECT, "Failed to connect", 200), false,
                    "HTTP Req Error: COULDNT_CONNECT - Failed to connect",
                    "[error] HTTP Req Error VelmoraSDK Init : COULDNT_CONNECT Failed to connect"}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

}  // namespace
