// Name picker: the entries a column's picker lists, the entry it opens on, the name each
// entry stands for and where the steps of the keys land.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/NamePicker.h"

using namespace vorlane;

namespace {

class NamedColumns final : public GridView {
public:
    NamedColumns(std::vector<std::string> offered, std::map<int, std::string> names)
        : m_offered(std::move(offered)), m_names(std::move(names))
    {
    }
    int RowCount() const override { return 1; }
    int ColCount() const override { return 3; }
    std::string CellText(int, int) const override { return std::string(); }
    std::string ColumnName(int column) const override
    {
        const auto it = m_names.find(column);
        return it == m_names.end() ? std::string() : it->second;
    }
    std::vector<std::string> OfferedNames() const override { return m_offered; }
    void SetColumnName(int column, const std::string& name) override { m_names[column] = name; }
    std::uint32_t Color() const override { return 0; }
    unsigned Revision() const override { return 0; }

private:
    std::vector<std::string> m_offered;
    std::map<int, std::string> m_names;
};

}  // namespace

TEST(NamePickerTest, ListsTheClearingEntryThenTheOfferedNamesAndOpensOnTheColumnsName)
{
    const NamedColumns view({"深度", "GR", "AC"}, {{1, "AC"}, {2, "MY_CURVE"}});
    struct Case {
        int column;
        int opening;
        const char* current;
    };
    for (const Case& c : {Case{0, NamePicker::kNoEntry, ""}, Case{1, 3, "AC"}, Case{2, NamePicker::kNoEntry, "MY_CURVE"}}) {
        const NamePicker picker(view, c.column);
        EXPECT_EQ(picker.Column(), c.column);
        EXPECT_EQ(picker.Entries(), (std::vector<std::string>{NamePicker::kClearEntry, "深度", "GR", "AC"}));
        EXPECT_EQ(picker.Opening(), c.opening) << c.column;
        EXPECT_EQ(picker.Current(), c.current) << c.column;
    }
    const NamePicker picker(view, 0);
    const std::vector<std::string> names = {"", "深度", "GR", "AC", "", ""};  // entries 0 to 3, then none
    for (int entry = 0; entry < 4; ++entry)
        EXPECT_EQ(picker.NameOf(entry), names[static_cast<std::size_t>(entry)]) << entry;
    EXPECT_EQ(picker.NameOf(4), "");
    EXPECT_EQ(picker.NameOf(NamePicker::kNoEntry), "");
}

TEST(NamePickerTest, StepsLandWithinTheListAndFromNoEntryOnTheFirstOrTheLast)
{
    const NamedColumns view({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, {});  // entries 0 to 10
    const NamePicker picker(view, 0);
    struct Case {
        int from;
        int step;
        int to;
    };
    const int line = NamePicker::kLineStep;
    const int page = NamePicker::kPageStep;
    for (const Case& c : {Case{NamePicker::kNoEntry, line, 0}, Case{NamePicker::kNoEntry, -line, 10},
                          Case{NamePicker::kNoEntry, page, 0}, Case{NamePicker::kNoEntry, -page, 10},
                          Case{0, line, 1}, Case{0, -line, 0}, Case{10, line, 10}, Case{9, line, 10},
                          Case{1, page, 9}, Case{3, page, 10}, Case{9, -page, 1}, Case{5, -page, 0}}) {
        EXPECT_EQ(picker.Step(c.from, c.step), c.to) << c.from << " by " << c.step;
    }
    const NamePicker bare(NamedColumns({}, {}), 0);  // the clearing entry alone
    EXPECT_EQ(bare.Step(NamePicker::kNoEntry, -line), 0);
    EXPECT_EQ(bare.Step(0, page), 0);
}
