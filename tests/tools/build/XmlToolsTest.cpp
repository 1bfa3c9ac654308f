/*
 * Checks the XML build tools on small files written to a temporary directory: reading ad network
 * ids, merging one manifest into another and replacing placeholders. Tests write their inputs with
 * Write, call the tool on the returned paths, then inspect the result either as raw text through
 * Read or as a parsed tree. Failure is reported in two ways: the id parser throws FormatException,
 * while the manifest functions return false for a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "tools/build/ManifestUtils.h"
#include "tools/build/SKAdNetworkXmlParser.h"

#include <libxml/tree.h>

namespace fs = std::filesystem;
using namespace Zelt::Framework::Utils;

namespace {
class XmlFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // One directory per process is enough, since tests within a process run one after another
        // and TearDown removes it.
        dir = fs::temp_directory_path() / ("tessera-xml-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed on.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string Read(const std::string& path) {
        // Binary mode keeps carriage returns as they are, which the line ending checks depend on.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

const char* kManifestHead =
    R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="p">)";
}  // namespace

// A well-formed file without ids gives an empty list, but a truncated file and a missing one both
// throw the same exception type.
TEST_F(XmlFiles, ReadsAdNetworkIdsInOrder) {
    auto path = Write("ids.xml",
                      "<array><dicts><dict><string>a.skadnetwork</string></dict>"
                      "<dict><string>b.skadnetwork</string></dict></dicts></array>");
    EXPECT_EQ(SKAdNetworkXmlParser::GetAdNetworkIds(path), (std::vector<std::string>{"a.skadnetwork", "b.skadnetwork"}));
    EXPECT_TRUE(SKAdNetworkXmlParser::GetAdNetworkIds(Write("empty.xml", "<array><dicts/></array>")).empty());
    EXPECT_THROW(SKAdNetworkXmlParser::GetAdNetworkIds(Write("bad.xml", "<array><dicts>")), Platform::FormatException);
    EXPECT_THROW(SKAdNetworkXmlParser::GetAdNetworkIds((dir / "missing.xml").string()), Platform::FormatException);
}

TEST_F(XmlFiles, MergesChildrenWithoutDuplicatingNamedElements) {
    auto src = Write("src.xml", std::string(kManifestHead) +
                                    R"(<application><activity android:name="A"/><activity android:name="B"/></application>)"
                                    R"(<lonely/></manifest>)");
    auto dst = Write("dst.xml", std::string(kManifestHead) + R"(<application><activity android:name="A"/></application></manifest>)");
    ASSERT_TRUE(ManifestUtils::Add(src, dst));
    const std::string text = Read(dst);
    // The inputs hold no line breaks at all, so both the CRLF endings and the two-space
    // indentation come from the writer.
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    EXPECT_NE(text.find("  <application>"), std::string::npos) << text;
    auto doc = ManifestUtils::Load(dst);
    int activities = 0;
    // Sibling lists in libxml2 can hold text nodes as well as elements, so nodes are chosen by
    // name and not by position.
    for (auto* n = doc->Root()->children; n; n = n->next)
        if (XmlDocument::QualifiedName(n) == "application")
            for (auto* c = n->children; c; c = c->next)
                if (XmlDocument::QualifiedName(c) == "activity") ++activities;
    EXPECT_EQ(activities, 2);  // B added, A not repeated
    EXPECT_FALSE(ManifestUtils::Add((dir / "missing.xml").string(), dst));
}

// The two files differ in style on purpose: the source uses LF and four spaces, the target CRLF
// and two. The added activity has to take on the target's style.
TEST_F(XmlFiles, MergingIntoAnIndentedManifestKeepsItIndented) {
    auto src = Write("src.xml",
                     "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
                     "    <application>\n"
                     "        <activity android:name=\"B\" />\n"
                     "    </application>\n"
                     "</manifest>\n");
    auto dst = Write("dst.xml",
                     "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"p\">\r\n"
                     "  <application>\r\n"
                     "    <activity android:name=\"A\" />\r\n"
                     "  </application>\r\n"
                     "</manifest>\r\n");
    ASSERT_TRUE(ManifestUtils::Add(src, dst));
    // Comparing the whole text also pins the added XML declaration and the dropped space before
    // the closing slash.
    EXPECT_EQ(Read(dst),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"p\">\r\n"
              "  <application>\r\n"
              "    <activity android:name=\"A\"/>\r\n"
              "    <activity android:name=\"B\"/>\r\n"
              "  </application>\r\n"
              "</manifest>\r\n");
}

TEST_F(XmlFiles, ReplacesKeysInOrder) {
    auto path = Write("m.xml", "<m a=\"${A}\" b=\"${B}${A}\"/>");
    // The pairs are applied one after another to the whole text. The first pass gives a="x${B}"
    // and b="${B}x${B}", and the second turns these into xy and yxy. In the opposite order the
    // ${B} brought in by the first value would be left behind.
    ASSERT_TRUE(ManifestUtils::Replace(path, {{"${A}", "x${B}"}, {"${B}", "y"}}));
    EXPECT_EQ(Read(path), "<m a=\"xy\" b=\"yxy\"/>");
    EXPECT_FALSE(ManifestUtils::Replace((dir / "none.xml").string(), {{"a", "b"}}));
}
