/*
 * Tests the rules for which folder of a source tree may include which others. A table gives each
 * folder and those it uses; reading it collects problems in the caller's vector, and checking a
 * tree against it returns the includes and files that break it. The fixture writes a small tree
 * with the folders of kTable, a test adds its own files, and check() then reads the table and the
 * tree as they stand. The tests without the fixture work on tables alone and end by comparing two
 * readings of the same one.
 */
#include "layer_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness.h"

namespace korvan {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// middle and side both use base but not each other, which gives the tests a sideways include to
// refuse. The two comments, one on a line of its own and one trailing, must leave no trace in the
// table.
constexpr const char* kTable =
    "# ground first\n"
    "base:\n"
    "middle: base  # a comment\n"
    "top: middle\n"
    "side: base\n";

// Problems are left to the caller to check, as some tests expect them.
layers::Table table(const std::string& text, std::vector<std::string>& problems) {
    std::istringstream in(text);
    return layers::readTable(in, problems);
}

class LayerTree : public ::testing::Test {
protected:
    void file(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((src() / path).parent_path());
        std::ofstream(src() / path) << text;
    }
    std::filesystem::path src() const { return dir.path() / "src"; }
    // Call it after the files are written. The table itself must read without a problem, or the
    // result would say nothing about the tree.
    std::vector<std::string> check() {
        std::vector<std::string> problems;
        const layers::Table t = table(kTable, problems);
        EXPECT_THAT(problems, IsEmpty());
        return layers::checkTree(src(), t);
    }
    void SetUp() override {
        for (const char* folder : {"base", "middle", "top", "side"})
            file(std::string(folder) + "/" + folder + ".h", "#pragma once\n");
    }
    test::TempDir dir;
};

// What passes besides plain downward includes: a folder's own header, a system header, a name
// without a folder, and a folder that the tree does not have. top reaches base through middle, and
// blanks around the "#" do not matter.
TEST_F(LayerTree, DownwardIncludesPassDirectAndThroughTheLayersBetween) {
    file("top/top.cpp",
         "#include \"top/top.h\"\n#include <vector>\n#include \"middle/middle.h\"\n"
         "  #  include \"base/base.h\"\n#include \"local.h\"\n#include \"nofolder/x.h\"\n");
    file("middle/middle.cpp", "#include \"base/base.h\"\n");
    EXPECT_THAT(check(), IsEmpty());
}

// The message lists the uses without the folder itself, so base "may use nothing" although it may
// include its own header.
TEST_F(LayerTree, UpwardAndAcrossIncludesFailWithFileAndLine) {
    file("base/base.cpp", "// uses\n#include \"base/base.h\"\n#include \"top/top.h\"\n");
    file("side/side.cpp", "#include \"middle/middle.h\"\n");
    EXPECT_THAT(
        check(),
        ElementsAre("src/base/base.cpp:3: base/ may not include top/ (it may use nothing)",
                    "src/side/side.cpp:1: side/ may not include middle/ (it may use base)"));
}

TEST_F(LayerTree, AProgramsMainMayIncludeAnyFolderButOtherLooseFilesMayNot) {
    file("main.cpp", "#include \"top/top.h\"\n#include \"side/side.h\"\n");
    file("side/main.cpp", "#include \"top/top.h\"\n");
    // Reported for where it stands, since it includes nothing.
    file("loose.cpp", "int x;\n");
    file("extra/extra.cpp", "#include \"base/base.h\"\n");
    EXPECT_THAT(check(),
                ElementsAre("src/extra/extra.cpp:1: the folder extra has no line in layers.txt",
                            "src/loose.cpp:1: a file of no folder other than a main.cpp"));
}

TEST(LayerTable, ReadsTheUsesAndTheirClosure) {
    std::vector<std::string> problems;
    const layers::Table t = table(kTable, problems);
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_THAT(t.order, ElementsAre("base", "middle", "top", "side"));
    // top's own line names middle alone; base comes in through middle, and a folder may use
    // itself.
    EXPECT_EQ(t.allowed("top"), (std::set<std::string>{"base", "middle", "top"}));
    EXPECT_EQ(t.allowed("side"), (std::set<std::string>{"base", "side"}));
    EXPECT_EQ(t.allowed("base"), (std::set<std::string>{"base"}));
}

TEST(LayerTable, AFolderMayUseOnlyFoldersListedBeforeIt) {
    std::vector<std::string> problems;
    table("low: high\nhigh:\nhigh: low\nstray words\n", problems);
    EXPECT_THAT(problems,
                ElementsAre("layers.txt:1: low uses high, which is not listed before it",
                            "layers.txt:3: high is listed twice", "layers.txt:4: no colon"));
}

TEST(LayerTable, TheBuildsReadingMustBeTheChecks) {
    std::vector<std::string> problems;
    // Both readings add to the same vector, so the check for no problems further down covers the
    // two.
    const layers::Table checked = table(kTable, problems);
    // The build's reading as it writes it out: the same table.
    EXPECT_THAT(layers::compareTables(
                    table("base: \nmiddle: base\ntop: middle\nside: base\n", problems), checked),
                IsEmpty());
    EXPECT_THAT(problems, IsEmpty());
    // A reading that kept the trailing comment as folders, and one in
    // another order.
    const layers::Table wordy{checked.order,
                              {{"base", {}},
                               {"middle", {"a", "base", "comment"}},
                               {"top", {"middle"}},
                               {"side", {"base"}}}};
    EXPECT_THAT(layers::compareTables(wordy, checked),
                ElementsAre("layers.linked: the build links middle to a base comment, "
                            "layers.txt lets it use base"));
    layers::Table reordered = checked;
    // side uses base alone, so this order would be a valid table too; it is reported because the
    // two orders must be the same.
    std::swap(reordered.order[2], reordered.order[3]);
    EXPECT_THAT(layers::compareTables(reordered, checked),
                ElementsAre("layers.linked: the build has the folders base middle side top, "
                            "layers.txt base middle top side"));
}

}  // namespace
}  // namespace korvan
