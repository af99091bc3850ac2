// Paths that cannot be read, through every way an import opens its file: each gives FALSE and
// the one message of its cause, with the path in it; a Chinese file name reads like any other.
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

// 井A-1岩心 (well A-1 core), a name in the users' code page.
const char kChineseName[] = "井A-1岩心.txt";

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
        {"missing Chinese-named file", S(host.PathIn(folder, kChineseName)), "找不到文件",
         host.PathIn(folder, kChineseName)},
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
                EXPECT_NE(messages[0].find(r.named), std::string::npos) << where << ": " << messages[0];
            }
        }
    }
    host.HoldFileOpen(held, false);
    EXPECT_TRUE(Open(kOpeners[0], S(held))) << "readable once let go";
    EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(BadPathScenario, ChineseFileNameIsRead)
{
    const std::string path = host.WriteFixture(kChineseName, "1203.5 1204.2 砂岩\n1204.2 1205 泥岩\n");
    auto core = Create("Vorlane.CoreData");
    ASSERT_TRUE(Method(*core, "LoadCopy", {S(path), S("岩心")}));
    EXPECT_TRUE(host.TakeMessages().empty());
    auto pasted = Pasted<CClipBoadBase>(KitKind::Core);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->m_strName, "岩心");

    const std::string curve = host.WriteFixture("曲线.txt", "STDEP 1000\nENDEP 1000.5\nRLEV 0.5\nCURVENAME GR\n#DEPTH GR\n1000 45\n1000.5 46\n");
    auto fwd = Create("Vorlane.CurveData");
    ASSERT_TRUE(Method(*fwd, "LoadFwdTxt", {S(curve)}));
    EXPECT_EQ(Get(*fwd, "CopyCvrNum").AsShort(), 1);
    EXPECT_TRUE(host.TakeMessages().empty());
}

}  // namespace vorlane::test
