// The account windows' menu commands.
#include "accounts/menucommands.h"

#include "accounts/choosers.h"
#include "accounts/discountwindows.h"
#include "accounts/searchwindows.h"
#include "accounts/tcheckbycus.h"
#include "accounts/treal.h"
#include "prize/tcheck.h"
#include "reports/reportwindow.h"
#include "shell/programstate.h"
#include "shell/tmain.h"
#include "ui/onewindow.h"

namespace accounts {

namespace {

template <class W>
void windowItem(const char* name, bool minimiseMain)
{
    shell::Tmain::setMenuCommand(name, [minimiseMain](shell::Tmain* m) {
        if (minimiseMain)
            reports::minimiseMainWindow();
        ui::showOneWindow<W>(m->context());
    });
}

// The book the chooser shows: the menu items choose it, a click on the entry form's grand total keeps the last one
// chosen (what remains, until an item chooses).
Book s_chosenBook = Book::Current;

void openBookChooser(shell::Tmain* m, Book book)
{
    // The chooser shows one book: one open on the other goes first.
    if (Tallinput* open = Tallinput::instance(); open && open->book() != book)
        delete open;
    reports::minimiseMainWindow();
    ui::showOneWindow<Tallinput>(m->context(), book);
}

void bookItem(const char* name, Book book)
{
    shell::Tmain::setMenuCommand(name, [book](shell::Tmain* m) {
        s_chosenBook = book;
        openBookChooser(m, book);
    });
}

} // namespace

void registerAccounts()
{
    windowItem<Tfindcus>("find111", false);
    windowItem<Tfindnumber>("f121", false);
    windowItem<Tformallbycus>("N43", true);
    windowItem<Treal>("real1", false);
    windowItem<Tselectcus>("N11", true);
    shell::Tmain::setMenuCommand("N12", [](shell::Tmain* m) {
        ui::showOneWindow<Tperst>(m->context());
        reports::minimiseMainWindow();
    });
    windowItem<Tperst2>("summ1", true);
    bookItem("allip", Book::Entered);
    bookItem("allip21", Book::Current);
    shell::Tmain::setMenuCommand("lsum", [](shell::Tmain* m) { openBookChooser(m, s_chosenBook); });
    shell::addProgramStateReset(QStringLiteral("accounts-book"), [] { s_chosenBook = Book::Current; });
    // "สรุปบัญชีรายชื่อ" of the prize check; closing the per-customer check closes the prize check too.
    prize::Tcheck::setCustomerCheckOpener([](prize::Tcheck& check) {
        shell::Tmain* m = shell::mainWindow();
        if (!m)
            return;
        Tcheckbycus* w = openCheckByCustomer(m->context());
        QObject::connect(w, &Tcheckbycus::closed, &check, &QWidget::close, Qt::UniqueConnection);
    });
}

} // namespace accounts
