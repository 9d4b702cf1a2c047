#include "Utils/RedirectRule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string kStays = " refused: a request stays on its own scheme, host and port";

struct MoveCase {
  const char* name;
  const char* from;
  const char* to;
  // The refusal message; empty when the redirect is followed.
  std::string refusal;
};

void PrintTo(const MoveCase& move, std::ostream* out) { *out << move.name; }

class RedirectOrigin : public testing::TestWithParam<MoveCase> {};

TEST_P(RedirectOrigin, FollowsOnlyToTheSameSchemeHostAndPort) {
  RedirectRule rule(GetParam().from);
  std::string refusal;
  const HttpErrorCode code = rule.Check(GetParam().to, refusal);
  EXPECT_EQ(refusal, GetParam().refusal);
  EXPECT_EQ(code, GetParam().refusal.empty() ? HttpErrorCode::OK : HttpErrorCode::UNSUPPORTED_PROTOCOL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedirectOrigin,
    testing::Values(
        MoveCase{"default port spelled out", "https://a.example/x", "https://a.example:443/y", ""},
        MoveCase{"default port left out", "https://a.example:443/x", "https://a.example/y", ""},
        MoveCase{"capitals", "HTTPS://A.Example/x", "https://a.example/y", ""},
        MoveCase{"ipv6 literal", "https://[::1]/x", "https://[::1]:443/y", ""},
        MoveCase{"same zone of a link-local address", "https://[fe80::1%25eth0]/x", "https://[fe80::1%25eth0]/y",
                 ""},
        // libcurl reads an address given without a scheme as http.
        MoveCase{"address without a scheme", "a.example:8080/x", "http://a.example:8080/y", ""},
        MoveCase{"address without a scheme, elsewhere", "a.example/x", "http://b.example/y",
                 "Redirect from http://a.example:80 to http://b.example:80" + kStays},
        MoveCase{"clear text", "https://a.example/x", "http://a.example/y",
                 "Redirect from https://a.example:443 to http://a.example:80" + kStays},
        MoveCase{"another port", "https://a.example/x", "https://a.example:8443/y",
                 "Redirect from https://a.example:443 to https://a.example:8443" + kStays},
        MoveCase{"trailing dot", "https://a.example/x", "https://a.example./y",
                 "Redirect from https://a.example:443 to https://a.example.:443" + kStays},
        MoveCase{"credentials", "https://a.example/x", "https://user:secret@b.example/y",
                 "Redirect from https://a.example:443 to https://b.example:443" + kStays},
        MoveCase{"origin as user name", "https://a.example/x", "https://a.example@b.example/y",
                 "Redirect from https://a.example:443 to https://b.example:443" + kStays},
        MoveCase{"origin after a fragment", "https://a.example/x", "https://b.example#@a.example/y",
                 "Redirect from https://a.example:443 to https://b.example:443" + kStays},
        // Link-local addresses on two interfaces may be two machines.
        MoveCase{"another zone of a link-local address", "https://[fe80::1%25eth0]/x",
                 "https://[fe80::1%25eth1]/y",
                 "Redirect from https://[fe80::1%25eth0]:443 to https://[fe80::1%25eth1]:443" + kStays},
        MoveCase{"zone left out", "https://[fe80::1%25eth0]/x", "https://[fe80::1]/y",
                 "Redirect from https://[fe80::1%25eth0]:443 to https://[fe80::1]:443" + kStays},
        MoveCase{"nul in the host", "https://a.example/x", "https://a.example%00.evil/y",
                 "Redirect from https://a.example:443 to an unreadable address" + kStays}));

TEST(RedirectRule, FollowsThreeInARowAndRefusesTheFourth) {
  RedirectRule rule("https://a.example/x");
  std::string refusal;
  for (int n = 0; n < 3; ++n) ASSERT_EQ(rule.Check("https://a.example/x", refusal), HttpErrorCode::OK);
  EXPECT_EQ(rule.Check("https://a.example/x", refusal), HttpErrorCode::TOO_MANY_REDIRECTS);
  EXPECT_EQ(refusal, "Maximum (3) redirects followed");
}

}  // namespace
