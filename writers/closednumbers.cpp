#include "writers/closednumbers.h"

#include "db/kinds.h"
#include "writers/closedstore.h"
#include "writers/numbers.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace writers {

namespace {

using db::BetKind;

// Which form of the number a lookup asks for: one of the orders of the number, or TodKey.
constexpr int kTodKey = -1;

struct Lookup {
    BetKind kind;
    int order;                // index into the orders (abc, acb, bac, bca, cab, cba; ab, ba), or kTodKey
    const char* suffix;       // the warning: the number looked up (abc for TodKey) + suffix
};

struct Section {
    std::vector<int> modes;
    int length;
    std::vector<Lookup> lookups;
    bool focusNum = true;
};

std::vector<Lookup> allOrders(BetKind kind, int count, const char* first, const char* others)
{
    std::vector<Lookup> out;
    for (int i = 0; i < count; ++i)
        out.push_back({kind, i, i == 0 ? first : others});
    return out;
}

// The sections in the order they run; each runs for its modes at its length of num.
const std::vector<Section>& sections()
{
    static const std::vector<Section> table = {
        {{1, 4, 24}, 3, allOrders(BetKind::H3, 6, " บนเป็นเลข ปิดรับ", " บนเป็นเลขปิดรับ")},
        {{91, 96}, 3, allOrders(BetKind::T2, 6, " หัวเป็นเลข ปิดรับ", " หัวเป็นเลขปิดรับ")},
        {{4}, 2, allOrders(BetKind::H2, 2, " บนเป็นเลขปิดรับ", " บนเป็นเลขปิดรับ"), false},
        {{5}, 2, allOrders(BetKind::L2, 2, " ล่างเป็นเลขปิดรับ", " ล่างเป็นเลขปิดรับ")},
        {{6}, 2, {{BetKind::H2, 0, " บนเป็นเลขปิดรับ"}, {BetKind::L2, 0, " ล่างเป็นเลขปิดรับ"}}},
        {{6}, 3, {{BetKind::H3, 0, " บนเป็นเลขปิดรับ"}, {BetKind::L3, 0, " ล่างเป็นเลขปิดรับ"}}},
        {{2, 70}, 3, {{BetKind::H3, 0, " บน  เป็นเลขปิดรับ"}}},
        {{92, 93, 95}, 3, {{BetKind::T2, 0, " หัว  เป็นเลขปิดรับ"}}},
        {{2, 70}, 3, {{BetKind::T3, kTodKey, " โต๊ด เป็นเลขปิดรับ"}}},
        {{7, 21, 70}, 2, {{BetKind::H2, 0, " บน เป็นเลขปิดรับ"}}},
        {{3}, 3, {{BetKind::L3, 0, " ล่าง  เป็นเลขปิดรับ"}}},
    };
    return table;
}

QStringList ordersOf(const QString& num)
{
    if (num.size() == 3)
        return sixOrders(num);
    return {num, QString(num.at(1)) + num.at(0)};
}

} // namespace

ClosedNumberVerdict CheckClosedNumbers(db::Connection& local, bool checkOn, int mode, const QString& num,
                                       const QString& todKey)
{
    ClosedNumberVerdict verdict;
    if (!checkOn)
        return verdict;
    std::optional<ClosedLookup> lookup;
    for (const Section& s : sections()) {
        if (num.size() != s.length || std::find(s.modes.begin(), s.modes.end(), mode) == s.modes.end())
            continue;
        if (!lookup)
            lookup.emplace(local);
        const QStringList orders = ordersOf(num);
        for (const Lookup& l : s.lookups) {
            const QString looked = l.order == kTodKey ? todKey : orders.at(l.order);
            const bool hit = lookup->closed(l.kind, looked);
            // Each hit replaces the text: the warning names the last hit of the section.
            if (hit) {
                verdict.refused = true;
                verdict.message = (l.order == kTodKey ? num : looked) + QString::fromUtf8(l.suffix);
                verdict.focusNum = s.focusNum;
            }
        }
        // A refusal clears num, so no later section sees a number of its length.
        if (verdict.refused)
            return verdict;
    }
    return verdict;
}

} // namespace writers
