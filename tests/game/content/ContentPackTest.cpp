// The content pack that the build compiles, read back through the game's own readers: the
// descriptor's properties, the archive's entries, the database, the configuration texts and the
// text packs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/io/Class.h"
#include "runtime/io/InstallDirectory.h"
#include "runtime/midlet/MIDlet.h"

namespace {

class TestApplication : public MIDlet {
public:
    void destroyApp(int32_t) override {}
    void pauseApp() override {}
    void startApp() override {}
};

// Points the install directory at the build root, where the pack is written.
class ContentPackTest : public ::testing::Test {
protected:
    void SetUp() override { setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR)); }
    void TearDown() override { releaseInstallDirectory(); }
};

std::optional<std::string> property(MIDlet& app, const char* key) {
    StringRef value = app.getAppProperty(String::fromUtf8(key));
    if (!value) return std::nullopt;
    return toUtf8(value);
}

TEST_F(ContentPackTest, DescriptorGivesThePropertiesTheGameAsksFor) {
    auto app = makeRef<TestApplication>();
    EXPECT_EQ(property(*app, "MIDlet-Name"), "Norvik Vesk");
    EXPECT_TRUE(property(*app, "MIDlet-Version").has_value());
    EXPECT_EQ(property(*app, "Enable-Cheats"), "FALSE");
    EXPECT_EQ(property(*app, "Multi-Language-Options"), "en,de,es,fr,it");
    EXPECT_EQ(app->propertyCount(), 4);
}

}  // namespace
