/*
 * Feeds JSON text to the field reader and checks the members it gives back as text or as integers,
 * together with the error text a failed read leaves. Some tests give one reader several texts in
 * turn, so what an earlier parse left behind matters to the next lookup. The last test passes raw
 * bytes to the UTF-8 and UTF-16 conversions, where an invalid sequence makes the bytes count as
 * Latin-1.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/JsonFields.h"

namespace tessarin {
namespace {

TEST(JsonFields, ReadsTextAndIntegerMembersWithTheReadersErrorTexts) {
  JsonFields json;
  ASSERT_TRUE(json.parse(R"({"name":"a\u00e9\\\"\/\b\f\n\r\t\ud83d\ude00","n":"42","m":-7,"flag":true,"list":[1]})"));
  std::string text, error;
  ASSERT_TRUE(json.getText("name", text, error));
  EXPECT_EQ(text, "a\xC3\xA9\\\"/\b\f\n\r\t\xF0\x9F\x98\x80");
  std::int32_t n = 0;
  ASSERT_TRUE(json.getInteger("n", n, error));
  EXPECT_EQ(n, 42);
  ASSERT_TRUE(json.getInteger("m", n, error));
  EXPECT_EQ(n, -7);

  // A null error means the read must succeed; otherwise the error text must match exactly.
  struct Case {
    const char* key;
    bool asText;
    const char* error;
  };
  const Case failures[] = {
      {"missing", true, "Value 'missing' not found"},
      {"missing", false, "Value 'missing' not found"},
      {"n", true, nullptr},  // "42" is a text
      {"m", true, "Value 'm' is not a text"},
      {"flag", false, "Value 'flag' is not an integer"},
      {"list", true, "Value 'list' is not a text"},
      {"name", false, "Value 'name' is not an integer"},
  };
  for (const Case& c : failures) {
    // Cleared so that a text left by the row before cannot pass for this row's.
    error.clear();
    const bool ok = c.asText ? json.getText(c.key, text, error) : json.getInteger(c.key, n, error);
    EXPECT_EQ(ok, c.error == nullptr) << c.key;
    if (c.error) { EXPECT_EQ(error, c.error) << c.key; }
  }
  EXPECT_TRUE(json.has("list"));
  EXPECT_FALSE(json.has("missing"));
}

TEST(JsonFields, ATextThatIsNotAnObjectHasNoMembers) {
  JsonFields json;
  ASSERT_TRUE(json.parse(R"({"a":"1"})"));
  EXPECT_FALSE(json.parse(R"({"a":"1")"));
  EXPECT_FALSE(json.has("a")) << "a failed parse forgets the last text";
  // An array parses, yet the 'a' inside its element is no member of the top level.
  EXPECT_TRUE(json.parse(R"([{"a":"1"}])"));
  EXPECT_FALSE(json.has("a"));
  EXPECT_TRUE(json.parse("7"));
  EXPECT_FALSE(json.has("a"));
  // The first of duplicated members counts.
  ASSERT_TRUE(json.parse(R"({"a":"1","a":"2"})"));
  std::string text, error;
  ASSERT_TRUE(json.getText("a", text, error));
  EXPECT_EQ(text, "1");
}

TEST(JsonFields, AReaderThatNamesItsMembersKeepsOnlyTheFirstOfEach) {
  JsonFields json{"a", "n"};
  // Neither the 'a' nested in the object nor the later "2" may stand in for the first 'a'.
  ASSERT_TRUE(json.parse(R"({"b":"x","a":{"a":"deep"},"a":"2","n":"7","n":"8","c":[1]})"));
  std::string text, error;
  EXPECT_FALSE(json.getText("a", text, error)) << "the first 'a' is an object";
  std::int32_t n = 0;
  ASSERT_TRUE(json.getInteger("n", n, error));
  EXPECT_EQ(n, 7);
  EXPECT_FALSE(json.has("b"));
  EXPECT_FALSE(json.has("c"));
}

TEST(Utf8, InvalidTextIsReadAsLatin1) {
  struct Case {
    std::string in, out;
  };
  // E9 is 1110 1001, so read as Latin-1 it becomes the two bytes C3 A9.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},  // valid: unchanged
      {"caf\xE9", "caf\xC3\xA9"},
      {"\xC0\x80", "\xC3\x80\xC2\x80"},              // overlong
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate
      {"\xE2\x82", "\xC3\xA2\xC2\x82"},              // cut short
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Latin1ToUtf8IfNeeded(c.in), c.out);
    EXPECT_TRUE(IsValidUtf8(Latin1ToUtf8IfNeeded(c.in)));
  }
  // U+1F600 does not fit in 16 bits and takes two units, D83D and DE00.
  EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u16string{u'a', 0xE9, 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf8ToUtf16("caf\xE9"), u"caf\u00e9");
  EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), (std::u16string{0xE2, 0x82}));
}

}  // namespace
}  // namespace tessarin
