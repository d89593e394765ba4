// The game's own texts as the build packs them: every catalogued text is there in every language,
// carries the placeholders the game fills (and no others), uses only markup the layout knows, and
// every pack fits the shared read buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/io/DataInputStream.h"
#include "runtime/io/InstallDirectory.h"
#include "runtime/io/ResourceArchive.h"

namespace {

constexpr int kTextCount = 244;
constexpr int kReadBufferSize = 74738;
const char* const kLanguages[] = {"en", "de", "es", "fr", "it"};

// Ids and names of content/text/catalogue.txt.
std::map<int, std::string> readCatalogue() {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/content/text/catalogue.txt");
    std::map<int, std::string> ids;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        int id = 0;
        std::string name;
        if (words >> id >> name) ids[id] = name;
    }
    return ids;
}

struct TextPack {
    std::vector<std::string> texts;  // by id, UTF-8
    int32_t size = -1;               // bytes of the archive entry
};

TextPack readTextPack(const std::string& code) {
    TextPack pack;
    InputStreamRef entry = ResourceArchive::openEntry(String::fromUtf8("/vesk" + code));
    if (!entry) return pack;
    pack.size = entry->available();
    auto in = makeRef<DataInputStream>(entry);
    in->skipBytes(3);
    int32_t count = in->readUnsignedShort();
    for (int32_t i = 0; i < count; ++i) {
        in->readUnsignedShort();  // id; the order is checked by ContentPackTest
        in->readUnsignedShort();  // length
        pack.texts.push_back(toUtf8(in->readUTF()));
    }
    in->close();
    return pack;
}

// A brace group of a text: "{", no brace, "}". (Read by hand: GCC's flow warnings misread
// std::regex in the sanitizer build.)
struct BraceGroup {
    size_t at;          // where its "{" stands
    std::string inner;  // what stands between the braces
};

// The brace groups of a text, in order; `stray` tells whether a brace stands outside them.
std::vector<BraceGroup> braceGroups(const std::string& text, bool& stray) {
    std::vector<BraceGroup> groups;
    stray = false;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '}') stray = true;
        if (text[at] != '{') continue;
        const size_t end = text.find_first_of("{}", at + 1);
        if (end == std::string::npos || text[end] == '{') {
            stray = true;
            continue;
        }
        groups.push_back({at, text.substr(at + 1, end - at - 1)});
        at = end;
    }
    return groups;
}

bool isPlaceholder(const std::string& inner) {
    return !inner.empty() && inner.size() <= 2 &&
           std::all_of(inner.begin(), inner.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The placeholder numbers a text holds, each as often as it stands there.
std::multiset<int> placeholders(const std::string& text) {
    bool stray = false;
    std::multiset<int> numbers;
    for (const BraceGroup& group : braceGroups(text, stray))
        if (isPlaceholder(group.inner)) numbers.insert(std::stoi(group.inner));
    return numbers;
}

std::set<int> distinct(const std::multiset<int>& numbers) {
    return {numbers.begin(), numbers.end()};
}

// The placeholders the game fills, by text id; every other text is shown as it stands.
std::map<int, std::set<int>> filledPlaceholders() {
    std::map<int, std::set<int>> filled = {
        {2, {0, 1}},    // about page: version, program name
        {101, {0, 1}},  // experiences unlocked of all
        {102, {0, 1}},  // new experience: name, description
        {137, {0}},     // classic level
        {138, {0, 1}},  // adventure room, goal text
        {149, {0}},     // colour to avoid
        {150, {0}},     // only colour
        {161, {0}},     // tally level
        {179, {0, 1}},  // challenge level, goal text
        {188, {0, 1}},  // page of pages
        {193, {0, 1}},  // option row
    };
    for (int id = 140; id <= 143; ++id)
        filled[id] = {0};  // stones of a colour left
    for (int id = 172; id <= 177; ++id)
        filled[id] = {0};            // goal number or colour
    for (int n = 3; n <= 10; ++n) {  // experience thresholds
        filled[77 + n] = {0};
        filled[89 + n] = {0};
    }
    filled[77 + 11] = {0, 1};
    filled[89 + 11] = {0, 1};
    return filled;
}

// Texts drawn as one string (labels, titles, names, popups): no markup and no paragraph ends.
bool isPlainLabel(int id) {
    return (id >= 14 && id <= 56) || (id >= 103 && id <= 108) || (id >= 113 && id <= 117) || id == 133 ||
           id == 135 || (id >= 152 && id <= 166 && id != 161) || (id >= 180 && id <= 187) ||
           (id >= 194 && id <= 198) || (id >= 209 && id <= 217) || (id >= 65 && id <= 76) ||
           (id >= 123 && id <= 132);
}

// What is wrong with the text's markup, or "" when nothing is: every brace group is a placeholder,
// a layout code, a soft hyphen or a character escape; "{h}" opens a paragraph; no raw line breaks.
std::string markupFault(const std::string& text) {
    auto known = [](const std::string& inner) {
        const bool escape = inner.size() == 5 && inner[0] == 'u' &&
                            std::all_of(inner.begin() + 1, inner.end(),
                                        [](unsigned char c) { return std::isxdigit(c) != 0; });
        return isPlaceholder(inner) ||
               (inner.size() == 1 && std::string("hclitrp-").find(inner) != std::string::npos) || escape;
    };
    if (text.find('\n') != std::string::npos) return "a line break (the layout does not break at one)";
    bool stray = false;
    const std::vector<BraceGroup> groups = braceGroups(text, stray);
    if (stray) return "an unmatched brace";
    for (const BraceGroup& group : groups) {
        if (!known(group.inner)) return "the unknown code {" + group.inner + "}";
        if (group.inner == "h" && group.at != 0 && text[group.at - 1] != '|') return "{h} inside a paragraph";
    }
    if (text.find("||") != std::string::npos) return "an empty paragraph";
    return "";
}

class TextContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
        catalogue_ = readCatalogue();
        for (const char* code : kLanguages)
            packs_[code] = readTextPack(code);
        releaseInstallDirectory();
    }

    static std::map<int, std::string> catalogue_;
    static std::map<std::string, TextPack> packs_;
};

std::map<int, std::string> TextContentTest::catalogue_;
std::map<std::string, TextPack> TextContentTest::packs_;

TEST_F(TextContentTest, EveryTextTheGameAsksForIsCatalogued) {
    // Text 199 is static text 0, which stands for a dynamic text; every other id is named by code.
    for (int id = 0; id < kTextCount; ++id) {
        if (id == 199) {
            EXPECT_EQ(catalogue_.count(id), 0u);
        } else {
            EXPECT_EQ(catalogue_.count(id), 1u) << "text " << id;
        }
    }
}

TEST_F(TextContentTest, EveryCataloguedTextIsFilledInEveryLanguage) {
    for (const char* code : kLanguages) {
        const TextPack& pack = packs_[code];
        ASSERT_EQ(pack.texts.size(), static_cast<size_t>(kTextCount)) << code;
        for (const auto& [id, name] : catalogue_) {
            EXPECT_FALSE(pack.texts[id].empty()) << code << " " << name;
        }
    }
}

// Help > Controls tells which soft key pauses a level: the right one, where the level's Pause
// command sits (content/database/tables/01-commands.table; PauseInPlayTest plays it), in every
// language, and never the left one, which does nothing in a level.
TEST_F(TextContentTest, TheControlsHelpNamesTheRightSoftKeyForThePause) {
    struct Wording {
        const char* code;
        const char* right;
        const char* left;
    };
    const Wording wordings[] = {{"en", "right soft key", "left soft key"},
                                {"de", "rechten Softtaste", "linken Softtaste"},
                                {"es", "tecla de función derecha", "tecla de función izquierda"},
                                {"fr", "touche programmable droite", "touche programmable gauche"},
                                {"it", "tasto funzione destro", "tasto funzione sinistro"}};
    int helpControls = -1;
    for (const auto& [id, name] : catalogue_)
        if (name == "helpControlsText") helpControls = id;
    ASSERT_GE(helpControls, 0);
    for (const Wording& wording : wordings) {
        SCOPED_TRACE(wording.code);
        const std::string& text = packs_[wording.code].texts.at(static_cast<size_t>(helpControls));
        EXPECT_NE(text.find(wording.right), std::string::npos) << text;
        EXPECT_EQ(text.find(wording.left), std::string::npos) << text;
    }
}

TEST_F(TextContentTest, PlaceholdersAreTheOnesTheGameFills) {
    const std::map<int, std::set<int>> filled = filledPlaceholders();
    for (const char* code : kLanguages) {
        const TextPack& pack = packs_[code];
        ASSERT_EQ(pack.texts.size(), static_cast<size_t>(kTextCount)) << code;
        for (const auto& [id, name] : catalogue_) {
            auto expected = filled.find(id);
            std::set<int> want = expected == filled.end() ? std::set<int>{} : expected->second;
            EXPECT_EQ(distinct(placeholders(pack.texts[id])), want) << code << " " << name;
        }
    }
}

TEST_F(TextContentTest, TranslationsKeepTheEnglishPlaceholders) {
    const TextPack& english = packs_["en"];
    ASSERT_EQ(english.texts.size(), static_cast<size_t>(kTextCount));
    for (const char* code : kLanguages) {
        const TextPack& pack = packs_[code];
        ASSERT_EQ(pack.texts.size(), static_cast<size_t>(kTextCount)) << code;
        for (const auto& [id, name] : catalogue_) {
            EXPECT_EQ(placeholders(pack.texts[id]), placeholders(english.texts[id])) << code << " " << name;
        }
    }
}

TEST_F(TextContentTest, MarkupIsWhatTheLayoutKnows) {
    for (const char* code : kLanguages) {
        const TextPack& pack = packs_[code];
        ASSERT_EQ(pack.texts.size(), static_cast<size_t>(kTextCount)) << code;
        for (const auto& [id, name] : catalogue_) {
            const std::string& text = pack.texts[id];
            EXPECT_EQ(markupFault(text), "") << code << " " << name << ": " << text;
            if (isPlainLabel(id)) {
                EXPECT_EQ(text.find_first_of("{}|"), std::string::npos)
                    << code << " " << name << ": " << text;
            }
        }
    }
}

TEST_F(TextContentTest, MarkupCheckCatchesBrokenTexts) {
    struct Case {
        const char* text;
        bool broken;
    };
    for (const Case& c :
         {Case{"{h}Title|Body {0} and {1}{-}x{u00e9}", false}, Case{"{c}a|{h}b{t}c{r}d", false},
          Case{"one\ntwo", true}, Case{"open { brace", true}, Case{"{x}", true},
          Case{"text {h}heading", true}, Case{"a||b", true}, Case{"{123}", true}}) {
        EXPECT_EQ(!markupFault(c.text).empty(), c.broken) << c.text;
    }
}

TEST_F(TextContentTest, EveryPackFitsTheSharedReadBuffer) {
    for (const char* code : kLanguages) {
        EXPECT_GT(packs_[code].size, 0) << code;
        EXPECT_LE(packs_[code].size, kReadBufferSize) << code;
    }
}

}  // namespace
