// The LAN reset's offer on a context of its own, without an entry form: who is asked, and what a refusal keeps.
// The reset itself, with its safety copy, is tested through the entry form (tests/entry/entryform_test.cpp).
#include "db/dataset.h"
#include "db/sessioncontext.h"
#include "lan/lanreset.h"
#include "platform/fakes/fakes.h"
#include "tests/support/fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct OfferCase {
    const char* name;
    const char* tran;   // cstr.tran: "1" a LAN client
    const char* back20; // "0" the offer stands
    bool asked;
    const char* back20After;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class LanResetOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(LanResetOffer, OnlyALanClientWhoseOfferStandsIsAskedAndANoEndsTheOffer)
{
    const OfferCase& c = GetParam();
    testsupport::ProgramFolder folder;
    platform::TestServices services(folder.path());
    {
        auto con = folder.connect();
        db::execute(*con, "update cstr set tran = ?", {QString::fromLatin1(c.tran)});
        db::execute(*con, "update backc set back20 = ?", {QString::fromLatin1(c.back20)});
        db::execute(*con, "insert into tball (num, h, cus, codeins) values ('12', 10, 'a', 'h2')");
    }
    db::SessionContext context(folder.path());
    context.chooseWorkingFile();
    services.dialogs.answer(platform::Answer::No);

    EXPECT_FALSE(lan::offerLanReset(context));

    const QStringList texts = services.dialogs.texts();
    if (c.asked) {
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[0].endsWith("\nข้อมูลที่ยังไม่ได้ส่ง 1 รายการจะถูกลบ")) << texts[0].toStdString();
        EXPECT_EQ(texts[1], "ปิดการแจ้งเตือน");
    } else {
        EXPECT_TRUE(texts.isEmpty());
    }
    auto con = folder.connect();
    EXPECT_EQ(testsupport::readText(*con, "select back20 from backc"), c.back20After);
    EXPECT_EQ(testsupport::readText(*con, "select count(*) from tball"), "1");
}

INSTANTIATE_TEST_SUITE_P(Cases, LanResetOffer,
                         ::testing::Values(OfferCase{"lanClientOffered", "1", "0", true, "1"},
                                           OfferCase{"lanClientDeclinedBefore", "1", "1", false, "1"},
                                           OfferCase{"server", "0", "0", false, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
