#pragma once
// The report windows of the statements, the totals by number and the customer's entry log. Each is given what it
// prints (read by its window when the user chose it) and lays it out in build(); none reads program-wide state.
#include "accounts/bynumberengine.h"
#include "accounts/checkengine.h"
#include "accounts/statementengine.h"
#include "reports/reportwindow.h"

#include <QString>

namespace accounts {

// A whole number as the account reports print it: "###,###,##0" (0 prints "0").
QString thousands(qint64 v);
// Every page number text ("page") of d followed by "/" and the page count: "2/5".
void addPageCount(report::Document& d);

// "สรุปยอดหักเปอร์เซ็นต์": the discount amounts of every customer, one line each in ascending key.
class Tfmcutper : public reports::ReportWindow {
public:
    Tfmcutper(db::FileRef file, const CustomerStatement& statement, int lotteryVariant);
    report::Document build() override;

private:
    report::Rows m_rows;
    int m_variant;
};

// "สรุปยอดบัญชีรวมของ" + name: one customer's account, four lines (bought, percent, discount, to pay) by kind.
class Tcheckrebycus2 : public reports::ReportWindow {
public:
    // row is nullptr for a text that is no customer key: the report prints without lines.
    Tcheckrebycus2(db::FileRef file, const StatementRow* row, int lotteryVariant);
    report::Document build() override;
    // The account window is restored, not the main window.
    void afterPreview() override {}

private:
    report::Rows m_rows;
    QString m_name;
    qint64 m_sumall = 0, m_sumallper = 0, m_sumresuit = 0;
    bool m_found = false;
    int m_variant;
};

// What the customer chooser printed: the customer report's header and summary.
struct CustomerReportRequest {
    QString customerText; // the customer list's text
    QString kindText;     // the kind list's text
    bool allSheets = false;
    bool oneKind = false;
    int kindChoice = 0;
    int lotteryVariant = 0;
};

// The customer's totals by number (three columns across a landscape page) with the kinds' totals.
class Trebycuss : public reports::ReportWindow {
public:
    Trebycuss(db::FileRef file, const NumberTotals& totals, CustomerReportRequest request);
    report::Document build() override;
    void afterPreview() override {}

private:
    NumberTotals m_totals;
    CustomerReportRequest m_request;
};

// The book's totals by number of a group of kinds.
class Trebycussall : public reports::ReportWindow {
public:
    Trebycussall(db::FileRef file, const NumberTotals& totals, Book book, int group);
    report::Document build() override;
    void afterPreview() override {}

private:
    NumberTotals m_totals;
    Book m_book;
    int m_group;
};

// "สรุปยอดลำดับการป้อน" + kind label + "ของ" + name: one customer's rows as entered, in entry order.
class Ttballcus2 : public reports::ReportWindow {
public:
    Ttballcus2(db::FileRef file, report::Rows rows, const QString& title);
    report::Document build() override;
    // The main window stays minimised while the chooser is open.
    void afterPreview() override {}

private:
    report::Rows m_rows;
    QString m_title;
};

// What the per-customer check prints for one customer: the winning bets with their payouts, the statement's
// figures and the settlement.
struct CustomerCheckRequest {
    QString cus, name;
    report::Rows rows;  // CustomerWinnings::rowsOf
    qint64 won = 0;     // W
    QString buyTotal, discountTotal, amountDue; // StatementBuyTotal, StatementDiscountTotal, StatementAmountDue
    QString drawDate;   // DrawDateText
};

// "เลขที่ถูกรางวัลของ": one customer's winnings and settlement, A4 portrait.
class Tcheckrebycus : public reports::ReportWindow {
public:
    Tcheckrebycus(db::FileRef file, CustomerCheckRequest request);
    report::Document build() override;
    // The check window keeps its state; the main window stays as it is.
    void afterPreview() override {}

private:
    CustomerCheckRequest m_request;
};

} // namespace accounts
