// Paths that cannot be read, through every way an import opens its file: each gives FALSE and
// the one message of its cause, with the path as the user sees it; a path of any script
// (Chinese, Korean, accented Latin, emoji) reads like any other.
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// Every member that opens a file, with its arguments after the path.
struct Opener {
    const char* progId;
    const char* member;
    bool named;
};

const Opener kOpeners[] = {
    {"Vorlane.CoreData", "LoadCopy", true},   {"Vorlane.TextLayData", "LoadCopy", true},
    {"Vorlane.TextLayData", "Load", false},   {"Vorlane.CurveData", "Load", false},
    {"Vorlane.CurveData", "LoadCopy", false}, {"Vorlane.CurveData", "LoadFwdTxt", false},
    {"Vorlane.DiscreteData", "Load", false},  {"Vorlane.DiscreteData", "LoadCopy", false},
};

// 井A-1岩心 (well A-1 core), a name in the users' code page; paths are UTF-8 on both hosts.
const char kChineseName[] = u8"井A-1岩心.txt";
// A partner's Korean folder and file, a name with an accented letter and one with an emoji,
// none of which code page 936 has.
const char kKoreanFolder[] = u8"dir한";
const char kKoreanName[] = u8"로그 한.txt";

}  // namespace

class BadPathScenario : public Scenario {
protected:
    bool Open(const Opener& o, const Value& path)
    {
        auto object = Create(o.progId);
        std::vector<Value> args{path};
        if (o.named)
            args.push_back(Null());
        return Method(*object, o.member, args);
    }
};

TEST_F(BadPathScenario, EachCauseHasItsOwnMessage)
{
    const std::string folder = host.MakeFolder("a folder");
    const std::string held = host.WriteFixture("held.txt", "1203.5 1204.2 sandstone\n");
    struct Row {
        const char* what;
        Value path;
        const char* message;   // what the message box says
        std::string named;     // the name it gives ("" when none is given)
    };
    const Row rows[] = {
        {"missing file", S(host.MissingPath()), "找不到文件", host.MissingPath()},
        {"missing Chinese-named file", P(host.PathIn(folder, kChineseName)), "找不到文件",
         host.PathIn(folder, kChineseName)},
        {"missing Korean-named file", P(host.PathIn(folder, kKoreanName)), "找不到文件",
         host.PathIn(folder, kKoreanName)},
        {"missing folder", S(host.PathIn(host.PathIn(folder, "no such folder"), "x.txt")), "无效",
         host.PathIn(host.PathIn(folder, "no such folder"), "x.txt")},
        {"a folder", S(folder), "拒绝访问", folder},
        {"empty path", S(""), "无效", ""},
        {"no path", Null(), "无效", ""},
        {"a name Windows refuses", S(host.PathIn(folder, "a|b.txt")), "无效", ""},
        {"held by another program", S(held), "共享冲突", held},
    };
    host.HoldFileOpen(held, true);
    for (const Opener& o : kOpeners) {
        for (const Row& r : rows) {
            const std::string where = std::string(o.progId) + "." + o.member + ": " + r.what;
            EXPECT_FALSE(Open(o, r.path)) << where;
            const std::vector<std::string> messages = host.TakeMessages();
            ASSERT_EQ(messages.size(), 1u) << where;
            EXPECT_NE(messages[0].find(r.message), std::string::npos) << where << ": " << messages[0];
            if (!r.named.empty()) {
                const std::string shown = host.PathAsShown(r.named);
                EXPECT_NE(messages[0].find(shown), std::string::npos) << where << ": " << messages[0];
            }
        }
    }
    host.HoldFileOpen(held, false);
    EXPECT_TRUE(Open(kOpeners[0], S(held))) << "readable once let go";
    EXPECT_TRUE(host.TakeMessages().empty());
}

// Every member that opens a file opens it by its full path, whatever the script of its
// folder's and its own name: the import reads that file (its text is on the clipboard, or its
// curve imported) and says nothing. (A paste dialog that opens is cancelled.)
TEST_F(BadPathScenario, PathsOfAnyScriptAreRead)
{
    const std::string text = "#DEPTH GR\n1000 45\n1000.5 46\n";
    host.MakeFolder(kKoreanFolder);
    const std::string paths[] = {
        host.WriteFixture(kChineseName, text),
        host.WriteFixture(std::string(kKoreanFolder) + "/" + kKoreanName, text),
        host.WriteFixture(u8"log é ö.txt", text),
        host.WriteFixture(u8"井😀.txt", text),
    };
    for (const std::string& path : paths) {
        for (const Opener& o : kOpeners) {
            const std::string where = std::string(o.progId) + "." + o.member + ": " + path;
            host.ClearClipboard();
            auto object = Create(o.progId);
            std::vector<Value> args{P(path)};
            if (o.named)
                args.push_back(S("GR"));
            const bool ok = Method(*object, o.member, args);
            const std::vector<std::string> messages = host.TakeMessages();
            EXPECT_TRUE(messages.empty()) << where << ": " << (messages.empty() ? "" : messages[0]);
            if (std::string(o.member) == "LoadFwdTxt") {
                EXPECT_TRUE(ok) << where;
                EXPECT_EQ(Get(*object, "CopyCvrNum").AsShort(), 1) << where;
            } else {  // what the import read, as it published it (or as its kit object renders it)
                EXPECT_NE(ClipText().find("1000.5"), std::string::npos) << where << ": " << ClipText();
            }
        }
    }
}

// A character of the path that the code page lacks is never taken for a look-alike it has:
// "ö" opens "ö", not "o".
TEST_F(BadPathScenario, LookAlikeIsAnotherFile)
{
    host.WriteFixture("Tone.txt", "1203.5 1204.2 plain\n");
    const std::string accented = host.WriteFixture(u8"Töne.txt", "1203.5 1204.2 accented\n");
    auto core = Create("Vorlane.CoreData");
    ASSERT_TRUE(Method(*core, "LoadCopy", {P(accented), Null()}));
    EXPECT_TRUE(host.TakeMessages().empty());
    EXPECT_NE(ClipText().find("accented"), std::string::npos) << ClipText();
}

TEST_F(BadPathScenario, ChineseNamesAreKept)
{
    const std::string path = host.WriteFixture(kChineseName, "1203.5 1204.2 砂岩\n1204.2 1205 泥岩\n");
    auto core = Create("Vorlane.CoreData");
    ASSERT_TRUE(Method(*core, "LoadCopy", {P(path), S("岩心")}));
    EXPECT_TRUE(host.TakeMessages().empty());
    auto pasted = Pasted<CClipBoadBase>(KitKind::Core);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->m_strName, "岩心");
}

}  // namespace vorlane::test
