/*
 * Parses JSON texts with JsonFields and checks which top-level members it keeps, what the getters
 * return and which error texts they set. A parse fills the fields, then each getter looks a member
 * up by its key and sets either its output or the error. A reader constructed with names keeps
 * just those members, one without names keeps them all. Grammar edges are not spelled out as
 * expectations: the same text also goes through ReadWithReference, and verdict, member count and
 * fields must agree in order. The last test covers the UTF-8 helpers and their Latin-1 fallback.
 */
#include <gtest/gtest.h>

#include <string>

#include "JsonReference.h"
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
  // An integer may be written as a quoted text, as "42" here, or as a bare number, as -7 below.
  ASSERT_TRUE(json.getInteger("n", n, error));
  EXPECT_EQ(n, 42);
  ASSERT_TRUE(json.getInteger("m", n, error));
  EXPECT_EQ(n, -7);

  // A null error marks a call that must succeed; asText chooses between getText and getInteger.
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
    // Cleared so that a message left by the case before cannot pass for this one's.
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
  // A good parse comes first, so that there is a member for the failing one to drop.
  ASSERT_TRUE(json.parse(R"({"a":"1"})"));
  EXPECT_FALSE(json.parse(R"({"a":"1")"));
  EXPECT_FALSE(json.has("a")) << "a failed parse forgets the last text";
  // An array or a bare number is valid JSON, so parse returns true, yet there are no members, and
  // those of the array's inner object are not taken for them.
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
  // The nested 'a' must not count as a member, and the later "a":"2" must not stand in when the
  // first 'a' has the wrong kind. For 'n' the first value, 7, wins over 8.
  ASSERT_TRUE(json.parse(R"({"b":"x","a":{"a":"deep"},"a":"2","n":"7","n":"8","c":[1]})"));
  std::string text, error;
  EXPECT_FALSE(json.getText("a", text, error)) << "the first 'a' is an object";
  std::int32_t n = 0;
  ASSERT_TRUE(json.getInteger("n", n, error));
  EXPECT_EQ(n, 7);
  EXPECT_FALSE(json.has("b"));
  EXPECT_FALSE(json.has("c"));
}

// The reader gives every text the JSON library's verdict: valid or not, and the same
// members of the same kinds and values, for texts at the edges of the grammar.
TEST(JsonFields, ReadsEveryTextAsTheJsonLibraryDoes) {
  using std::string_literals::operator""s;
  // Texts with the s suffix keep their zero bytes, which a plain literal would end at. Number
  // pairs sit on both sides of a limit: 2147483647 is the last 32-bit integer and 2147483648 the
  // first beyond it, while 1e400 is too large for a double and 2.4e-324 rounds to zero.
  const std::string texts[] = {
      "", " ", "{}", "[]", " {\"a\" : \"1\" } \r\n\t", "{\"a\":\"1\"} x", "{\"a\":\"1\",}", "{,}", "[1,]", "[,1]",
      "{\"a\"}", "{\"a\":}", "{\"a\" \"b\"}", "{a:1}", "{'a':'1'}", "\"top\"", "nul", "null", "true false",
      "{\"a\":tru}", "{\"a\":[1,{\"b\":[\"x\",{}]},[[]]],\"c\":\"d\"}", "[[[[[[[[[[]]]]]]]]]]", "[[[[[[[[[[]]]]]]]]]",
      "{\"n\":0}", "{\"n\":-0}", "{\"n\":01}", "{\"n\":-}", "{\"n\":1.}", "{\"n\":.5}", "{\"n\":+1}", "{\"n\":1e}",
      "{\"n\":1e+}", "{\"n\":2147483647}", "{\"n\":2147483648}", "{\"n\":-2147483648}", "{\"n\":-2147483649}",
      "{\"n\":18446744073709551615}", "{\"n\":18446744073709551616}", "{\"n\":-9223372036854775808}",
      "{\"n\":-9223372036854775809}", "{\"n\":1e400}", "{\"n\":-1e400}", "{\"n\":1e-400}", "{\"n\":0e999999999999}",
      "{\"n\":1.5}", "{\"n\":7.0}", "{\"n\":7E2}", "{\"n\":1" + std::string(400, '0') + "}",
      "{\"n\":0." + std::string(400, '0') + "1}", "{\"n\":2.4e-324}", "{\"n\":1e99999999999999999999}",
      "{\"s\":\"\\u0000\"}", "{\"s\":\"\\uD83D\"}", "{\"s\":\"\\uD83Dx\"}", "{\"s\":\"\\uDE00\"}",
      "{\"s\":\"\\uD83D\\u0041\"}", "{\"s\":\"\\u00E9\\u20ac\"}", "{\"s\":\"\\x\"}", "{\"s\":\"\\u12\"}",
      "{\"s\":\"\\u12G4\"}", "{\"s\":\"tab\there\"}", "{\"s\":\"a\nb\"}", "{\"s\":\"\x7F\"}", "{\"s\":\"\xC3\xA9\"}",
      "{\"s\":\"\xC0\x80\"}", "{\"s\":\"\xED\xA0\x80\"}", "{\"s\":\"\xF4\x90\x80\x80\"}", "{\"s\":\"\xE2\x82\"}",
      "{\"s\":\"" + std::string(1000, 'x') + "\xC3\"}", "{\"s\":\"" + std::string(1001, '7') + "\"}", "{\"s\":\"abc",
      "{\"s\":\"abc\\", "\xEF\xBB\xBF{\"a\":\"1\"}", "\xEF\xBB{\"a\":\"1\"}", "\xEF{}", "{\"a\":\"1\"}\xEF\xBB\xBF",
      "{\"a\":\"1\"}\0"s, "{\"a\"\0:\"1\"}"s, "{\"a\":\"x\0y\"}"s, "{\"a\":/*c*/\"1\"}", "{\"a\":\"1\",\"a\":2,\"b\":null}",
      "{\"\xC3\xA9\":\"1\",\"\\u00e9\":\"2\"}", "{\"a\":{\"a\":\"deep\"},\"a\":\"2\"}", "[{\"a\":\"1\"}]",
  };
  for (const std::string& text : texts) {
    // The empty list stands for a reader that keeps every member. The names in the other must
    // match those given to JsonFields below, or the two sides would filter differently.
    for (const std::vector<std::string_view>& wanted : {std::vector<std::string_view>{},
                                                        std::vector<std::string_view>{"a", "n"}}) {
      SCOPED_TRACE(::testing::PrintToString(text) + (wanted.empty() ? "" : " wanting a and n"));
      const testing::ReferenceRead reference = testing::ReadWithReference(text, wanted);
      JsonFields json;
      if (!wanted.empty()) json = JsonFields{"a", "n"};
      EXPECT_EQ(json.parse(text), reference.ok);
      // Stops here on a mismatch, since the loop indexes both lists by the same position.
      ASSERT_EQ(json.fields().size(), reference.fields.size());
      for (std::size_t i = 0; i < reference.fields.size(); ++i)
        EXPECT_TRUE(testing::SameField(json.fields()[i], reference.fields[i])) << json.fields()[i].key;
    }
  }
}

// The same verdict and members as the JSON library, read into copies or in place.
::testing::AssertionResult AsTheLibraryReads(const std::string& text, const std::vector<std::string_view>& wanted) {
  const testing::ReferenceRead reference = testing::ReadWithReference(text, wanted);
  for (const bool inPlace : {false, true}) {
    JsonFields json;
    if (!wanted.empty()) json = JsonFields{"a", "n"};
    const bool ok = inPlace ? json.parseInPlace(text) : json.parse(text);
    // The sizes are compared before any field, which keeps the loop below within both lists.
    bool same = ok == reference.ok && json.fields().size() == reference.fields.size();
    for (std::size_t i = 0; same && i < reference.fields.size(); ++i)
      same = testing::SameField(json.fields()[i], reference.fields[i]);
    if (!same)
      return ::testing::AssertionFailure() << ::testing::PrintToString(text) << (inPlace ? " in place" : "")
                                           << (wanted.empty() ? "" : " wanting a and n");
  }
  return ::testing::AssertionSuccess();
}

// A string longer than the blocks its scan reads at once, with every byte value, an escape
// and a character of two bytes in every place of it: each block and the tail find the quote,
// the backslash, the control character and the multi-byte character wherever it stands.
TEST(JsonFields, EveryByteInEveryPlaceOfALongStringReadsAsTheJsonLibraryDoes) {
  // The member 'n' after the long string shows that reading goes on at the right place once the
  // closing quote is found.
  const auto text = [](const std::string& content) { return "{\"a\":\"" + content + "\",\"n\":\"1\"}"; };
  const std::vector<std::string_view> wanted{"a", "n"};
  // Digits as the editor writes them, and of both cases.
  for (const std::string_view alphabet : {"0123456789ABCDEF", "0123456789ABCDEFabcdef"}) {
    std::string digits;
    // Ends at 64 + 48 + 5 = 117 digits, a length that is no multiple of 16, so a tail remains
    // after whole blocks of that size.
    for (std::size_t i = 0; digits.size() < 64 + 3 * 16 + 5; ++i) digits += alphabet[i % alphabet.size()];
    // Runs one past the last digit because an insertion can also stand right before the closing
    // quote; the replacements below need an existing digit, hence the break.
    for (std::size_t at = 0; at <= digits.size(); ++at) {
      for (const std::string inserted : {"\\n", "\\u00e9", "\\\"", "\xC3\xA9"}) {
        std::string content = digits;
        content.insert(at, inserted);
        ASSERT_TRUE(AsTheLibraryReads(text(content), wanted));
      }
      if (at == digits.size()) break;
      for (int value = 0; value < 256; ++value) {
        std::string content = digits;
        content[at] = static_cast<char>(value);
        ASSERT_TRUE(AsTheLibraryReads(text(content), wanted));
        // Without wanted names, members that a replaced byte brings about are compared too.
        ASSERT_TRUE(AsTheLibraryReads(text(content), {}));
      }
    }
  }
}

TEST(JsonFields, InPlaceTextsStandInTheTextReadUnlessTheyHoldAnEscape) {
  const std::string text = R"({"plain":"0123","escaped":"a\nb","empty":""})";
  JsonFields json;
  ASSERT_TRUE(json.parseInPlace(text));
  // True when the view starts inside the bytes of text. An empty view may start anywhere, so the
  // empty member is checked by its value alone.
  const auto inText = [&text](std::string_view view) {
    return view.data() >= text.data() && view.data() < text.data() + text.size();
  };
  std::string_view view;
  std::string copy, error;
  ASSERT_TRUE(json.getView("plain", view, error));
  EXPECT_EQ(view, "0123");
  EXPECT_TRUE(inText(view)) << "not copied";
  ASSERT_TRUE(json.getView("escaped", view, error));
  EXPECT_EQ(view, "a\nb");
  EXPECT_FALSE(inText(view)) << "decoded";
  // takeText fills a string of its own for both kinds, whether the member stood in the text or was
  // decoded.
  ASSERT_TRUE(json.takeText("plain", copy, error));
  EXPECT_EQ(copy, "0123");
  ASSERT_TRUE(json.takeText("escaped", copy, error));
  EXPECT_EQ(copy, "a\nb");
  ASSERT_TRUE(json.getView("empty", view, error));
  EXPECT_EQ(view, "");
  EXPECT_FALSE(json.getView("missing", view, error));
  EXPECT_EQ(error, "Value 'missing' not found");
}

// One invalid sequence makes each byte count as a Latin-1 character, and those from 0x80 up become
// two bytes: E9 turns into C3 (C0 plus its top two bits, 3) and A9 (80 plus its low six bits, 29).
TEST(Utf8, InvalidTextIsReadAsLatin1) {
  struct Case {
    std::string in, out;
  };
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
  // U+1F600 less 0x10000 is F600; its upper ten bits, 3D, give D83D and its lower ten, 200, give
  // DE00.
  EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u16string{u'a', 0xE9, 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf8ToUtf16("caf\xE9"), u"caf\u00e9");
  // A sequence cut short falls back as well, so each of its bytes becomes one UTF-16 unit of the
  // same value.
  EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), (std::u16string{0xE2, 0x82}));
}

}  // namespace
}  // namespace tessarin
