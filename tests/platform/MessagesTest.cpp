/*
 * Checks that MessageRecorder takes the place of the user: a prepared answer serves one question,
 * the next gets yes, and questions and errors are recorded in order.
 */
#include <gtest/gtest.h>

#include "Messages.h"
#include "TestSupport.h"

TEST(Messages, MessagesAreRecordedAndAnswered) {
  MessageRecorder messages;
  messages.answer(platform::MsgAnswer::No);
  EXPECT_FALSE(platform::askYesNo(QStringLiteral("Delete?")));
  EXPECT_TRUE(platform::askYesNo(QStringLiteral("Again?")));
  platform::showError(QStringLiteral("Error row 3"));
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_EQ(messages.messages()[2].kind, platform::MsgKind::Error);
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Error row 3"));
}
