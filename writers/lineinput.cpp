/*
 * Hands the number and the amount text to chatline::readEntry and turns the bets it returns into
 * rows, choosing by kind the form in which each number is stored.
 */
#include "writers/lineinput.h"

#include "writers/chatline.h"
#include "writers/entrychecks.h"
#include "writers/numbers.h"
#include "writers/writerkit.h"

namespace writers {

Plan WriteLineInput(const EntryInput& in)
{
    using chatline::AmountOrder;
    PlanBuilder b(in);
    const chatline::Reading line = chatline::readEntry(
        in.fields.num, in.fields.n1, in.boxes.cbtl ? AmountOrder::TopBottomTod : AmountOrder::TopTodBottom);
    if (line.refused()) {
        b.refuse(chatline::refusalText(line.refusal) + QStringLiteral(" ไม่มีการบันทึกข้อมูล"));
        return finishKeepingStatus(b);
    }
    // kit::todNumber takes a whole EntryInput, so it gets a copy holding the number as the reader
    // returned it, which need not equal the text in num.
    EntryInput keyed = in;
    keyed.fields.num = line.number;
    b.log(QString::number(line.bets.size()));
    for (const chatline::Bet& bet : line.bets) {
        QString num = line.number;
        if (bet.kind == db::BetKind::T3)
            num = kit::todNumber(keyed);
        else if (bet.kind == db::BetKind::H4 || bet.kind == db::BetKind::H5)
            num = groupForm(line.number, in.book.todGroupSplit);
        b.bet(bet.kind, num, bet.amount);
    }
    return finishKeepingStatus(b);
}

} // namespace writers
