/*
 * Describes the submenus that list bet kinds as fixed data and answers lookups on it. kindMenus()
 * builds the list on first use and kindMenu() searches it by id. Captions of kind items aren't
 * stored with the items: kindMenuCaption() takes them from kCaptions by kind and lottery variant.
 * kindCommand() joins a submenu's stem with a kind's code to form a command name.
 */
#include "shell/kindmenus.h"

namespace shell {

using db::BetKind;

namespace {

struct KindCaptions {
    BetKind kind;
    const char* captions[3]; // lottery variants 0, 1 and 2
};

// One row per kind. T2 has a different caption in each variant, H4 and H5 differ only in variant
// 1, and the others stay the same throughout.
constexpr KindCaptions kCaptions[] = {
    {BetKind::H3, {"3ตัวบน", "3ตัวบน", "3ตัวบน"}},
    {BetKind::T3, {"3ตัวโต๊ด", "3ตัวโต๊ด", "3ตัวโต๊ด"}},
    {BetKind::L3, {"3ตัวล่าง", "3ตัวล่าง", "3ตัวล่าง"}},
    {BetKind::H2, {"2ตัวบน", "2ตัวบน", "2ตัวบน"}},
    {BetKind::T2, {"คู่โต๊ด", "หัว2ตัวหน้า", "เลข2ตัวx"}},
    {BetKind::L2, {"2ตัวล่าง", "2ตัวล่าง", "2ตัวล่าง"}},
    {BetKind::H1, {"วิ่งบน", "วิ่งบน", "วิ่งบน"}},
    {BetKind::L1, {"วิ่งล่าง", "วิ่งล่าง", "วิ่งล่าง"}},
    {BetKind::H4, {"กลุ่ม4ตัว", "หัว3ตัวโต๊ด", "กลุ่ม4ตัว"}},
    {BetKind::H5, {"กลุ่ม5ตัว", "หัว3ตัว", "กลุ่ม5ตัว"}},
};

// Leaves caption null, as the text depends on the variant, and onlyInVariant at -1, so the item is
// shown in all of them.
KindMenuItem kindItem(const char* name, BetKind kind) { return {.name = name, .kind = kind}; }
// Without a kind there is no row in kCaptions to look up, so the item has to bring its own
// caption.
KindMenuItem ownItem(const char* name, const char* caption)
{
    return {.name = name, .kind = std::nullopt, .caption = caption};
}

} // namespace

const std::vector<KindMenuDesign>& kindMenus()
{
    using K = BetKind;
    // Built once, at the first call, and kept until the program ends, so references to the designs
    // and their items stay valid. The order of the entries is the menu order.
    static const std::vector<KindMenuDesign> menus = {
        {KindMenu::TotalsByNumber, "N33", "1.ยอดปัจจุบันเรียงตามเลข", "totals-by-number", true,
         {ownItem("N37", "3ตัวบน+โต๊ด"), kindItem("N310", K::H3), kindItem("tt1", K::T3), kindItem("N31", K::L3),
          kindItem("N210", K::H2), kindItem("N22", K::L2), kindItem("N21", K::T2), kindItem("N45", K::H1),
          kindItem("N47", K::L1), kindItem("N49", K::H4), kindItem("N53", K::H5)}},
        // The head numbers by amount exist in lottery variant 1 only.
        {KindMenu::TotalsByAmount, "N38", "2.ยอดปัจจุบันเรียงตามจำนวน", "totals-by-amount", true,
         {kindItem("N39", K::H3), kindItem("N311", K::T3), kindItem("N312", K::L3), kindItem("N211", K::H2),
          kindItem("N40", K::L2), kindItem("N212", K::T2), {.name = "N314", .kind = K::H5, .onlyInVariant = 1}}},
        {KindMenu::Kept, "c11", "6.ยอดตัดเก็บล่าสุด", "kept", true,
         {ownItem("c21", "3ตัวบน+โต๊ด"), kindItem("c31", K::H3), kindItem("c41", K::T3), kindItem("c51", K::L3),
          ownItem("cut2h2l1", "2ตัวบน+ล่าง"), kindItem("c61", K::H2), kindItem("c71", K::L2), kindItem("c81", K::T2),
          kindItem("c91", K::H1), kindItem("c101", K::L1), kindItem("c111", K::H4), kindItem("c121", K::H5)}},
        {KindMenu::Sent, "N20", "7.ยอดส่งออกล่าสุด", "sent", true,
         {ownItem("SetupFont1", "3ตัวบน+โต๊ด"), kindItem("N32", K::H3), kindItem("N35", K::T3), kindItem("N36", K::L3),
          ownItem("sent2hl1", "2ตัวบน+ล่าง"), kindItem("N23", K::H2), kindItem("N24", K::L2), kindItem("N25", K::T2),
          kindItem("N26", K::H1), kindItem("N27", K::L1), kindItem("N42", K::H4), kindItem("N52", K::H5)}},
        // The numbers that have their own limit: their current totals and their latest sent amounts.
        {KindMenu::OwnLimits, "numlimite11", "17.แสดงยอดเลขอั้นปัจจุบัน", "own-limits", false,
         {kindItem("N61", K::H3), kindItem("N62", K::T3), kindItem("N313", K::L3), kindItem("N213", K::H2),
          kindItem("N214", K::L2), kindItem("N63", K::T2)}},
        {KindMenu::OwnLimitsSent, "N64", "18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด", "own-limits-sent", false,
         {kindItem("N65", K::H3), kindItem("N66", K::T3), kindItem("N67", K::L3), kindItem("N215", K::H2),
          kindItem("N216", K::L2), kindItem("N217", K::T2)}},
    };
    return menus;
}

const KindMenuDesign& kindMenu(KindMenu id)
{
    for (const KindMenuDesign& d : kindMenus())
        if (d.id == id)
            return d;
    // An id without a design falls back to the first submenu, so the returned reference always has
    // an object behind it as long as the list isn't empty.
    return kindMenus().front();
}

// Submenus share the kind codes, so their stems must differ: "own-limits.h3" and
// "own-limits-sent.h3" are separate commands.
QString kindCommand(KindMenu menu, BetKind kind)
{
    return QLatin1String(kindMenu(menu).command) + QLatin1Char('.') + db::codeOf(kind);
}

QString kindMenuCaption(BetKind kind, int lotteryVariant)
{
    // Keeps the index within the three captions: variant 5 is read as 0, so T2 gives "คู่โต๊ด",
    // while variant 1 gives "หัว2ตัวหน้า".
    const int v = lotteryVariant == 1 || lotteryVariant == 2 ? lotteryVariant : 0;
    // The captions are Thai text in UTF-8, so they need fromUtf8(); reading them as Latin-1, as is
    // done for the command stems, would garble them. A kind without a row gets an empty caption.
    for (const KindCaptions& c : kCaptions)
        if (c.kind == kind)
            return QString::fromUtf8(c.captions[v]);
    return {};
}

} // namespace shell
