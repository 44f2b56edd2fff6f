#include "db/kinds.h"

namespace db {

const std::array<KindInfo, 10>& kinds()
{
    static const std::array<KindInfo, 10> table = {{
        {BetKind::H3, "h3", 'h', 1, "h3", "c3hp", "h3"},
        {BetKind::T3, "t3", 't', 1, "qt3", "c3tp", "t3"},
        {BetKind::L3, "l3", 'l', 1, "l3", "c3lp", "l3"},
        {BetKind::H2, "h2", 'h', 2, "h2", "c2hp", "h2"},
        {BetKind::T2, "t2", 't', 2, "t2", "c2tp", "t2"},
        {BetKind::L2, "l2", 'l', 2, "l2", "c2lp", "l2"},
        {BetKind::H1, "h1", 'h', 3, "h1", "c1hp", "h1"},
        {BetKind::L1, "l1", 'l', 3, "l1", "c1lp", "l1"},
        {BetKind::H4, "h4", 'h', 4, "h4", "c4hp", nullptr},
        // Head numbers of lottery variant 1 keep their own limits under "t2"; in the other variants those two-digit
        // numbers match no five-digit total.
        {BetKind::H5, "h5", 'h', 5, "h5", "c5hp", "t2"},
    }};
    return table;
}

const KindInfo& info(BetKind k) { return kinds()[static_cast<int>(k)]; }

std::optional<BetKind> kindFromCode(const QString& code)
{
    for (const auto& k : kinds())
        if (code == QLatin1String(k.code))
            return k.kind;
    return std::nullopt;
}

} // namespace db
