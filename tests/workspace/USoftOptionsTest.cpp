/*
 * Checks how version texts are read and how the online version query judges a reply. The two query
 * tests point the program at a local VersionServer through setVersionPageForTests, set a reply,
 * and let Check_Version make a real HTTP request to it. Both end by passing an empty page, so the
 * override does not reach a later test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "USoftOptions.h"
#include "VersionServer.h"

TEST(Version, ConvVersionJoinsTheDigitsAroundThePoint) {
  const std::pair<const char*, int> cases[] = {
      {"1.008", 1008},   {"VER. 1.009", 1009},    {"ver.  2.345 ", 2345}, {"VER. 10.01", -1},
      {"VER.1.009", -1}, {"VER. 1.0", -1},        {"VER. a.bcd", -1},     {"", -1},
      {"VER. ", -1},     {"x 1.009 extra", 1009}, {"VER. 1,009", 1009},   {"VER. -.001", -1},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(Conv_Version(QString::fromLatin1(text)), expected) << text;
}

TEST(Version, RepliesAreReadAsTheSpecialVersionTextsSay) {
  // 1.008 against 1.009 marks the border of "newer". The second HTML case carries 9.999, so a web
  // page must be refused even when a high version text stands in it.
  const std::pair<QByteArray, bool> cases[] = {
      {"VER. 1.009", true},
      {"ver. 1.009", true},
      {"  VER. 1.009\r\n", true},
      {"VER. 1.008", false},
      {"VER. 0.000", false},
      {"", false},
      {"<html><head><title>Not here</title></head><body>Sorry</body></html>", false},
      {"<!DOCTYPE html>\n<html lang=\"en\"><body>VER. 9.999</body></html>", false},
      {"VER. 10.01", false},
  };
  VersionServer server("");
  setVersionPageForTests(server.url());
  for (const auto& [body, newer] : cases) {
    server.setReply(body);
    EXPECT_EQ(Check_Version(), newer) << body.toStdString();
  }
  // Ends the test when nothing arrived, because front() needs a non-empty list.
  ASSERT_FALSE(server.requests().empty());
  const QByteArray request = server.requests().front();
  EXPECT_TRUE(request.startsWith("GET /version?nomesw=SW52R23 HTTP/1.")) << request.toStdString();
  EXPECT_TRUE(
      request.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
  EXPECT_TRUE(request.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
  setVersionPageForTests({});
}

TEST(Version, FailedRequestMeansNoNewerVersion) {
  VersionServer server("VER. 1.009", "404 Not Found");
  setVersionPageForTests(server.url());
  EXPECT_FALSE(Check_Version()) << "HTTP error";
  // The body holds a newer version on purpose: only a check of the status can give false here.
  server.setRawReply("HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 10\r\n\r\nVER. 1.009");
  EXPECT_FALSE(Check_Version()) << "redirect";
  setVersionPageForTests(deadVersionPage());
  EXPECT_FALSE(Check_Version()) << "no server";
  setVersionPageForTests({});
}
