#include "registrations/purchases/PurchaseCreditNoteWindows.h"

#include <QCheckBox>
#include <QPushButton>

namespace registrations::purchases {

namespace {
constexpr int kNoteRows = 9;
// The nine rows end at 5115 twips: the box takes the place of the invoice's
// buttons and the buttons go below it.
constexpr int kBoxTop = 4920;
constexpr int kButtonTop = 5340;
constexpr int kBoxRoom = kButtonTop - kBoxTop;
}  // namespace

RegistrationLayout PurchaseCreditNoteLayout(const char* name, const QString& title, bool revision) {
    RegistrationLayout l = PurchaseLayout(name, title, kNoteRows, true, revision);
    l.setup.twipsSize.setHeight(l.setup.twipsSize.height() + kBoxRoom);
    l.numberLabel = QStringLiteral("N. nota cr.:");
    l.documentDateLabel = QStringLiteral("Data n.c.:");
    return l;
}

QCheckBox* AddPurchasePriorYearBox(QWidget* window, QPushButton* registra, QPushButton* second) {
    auto* box = windows::Make<QCheckBox>(
        window, "Check1",
        QStringLiteral("Selezionare se la nota credito si riferisce a fatture emesse in un anno contabile precedente "
                       "all'attuale"),
        windows::TwipsRect{240, kBoxTop, 8700, 315});
    box->setFocusPolicy(Qt::ClickFocus);
    // The long caption fits the width of the rows in a slightly smaller type.
    QFont small = box->font();
    small.setPointSizeF(small.pointSizeF() * 0.87);
    box->setFont(small);
    registra->setGeometry(windows::TwipsRect{5760, kButtonTop, 1440, 405}.pixels());
    second->setGeometry(windows::TwipsRect{7500, kButtonTop, 1440, 405}.pixels());
    return box;
}

}  // namespace registrations::purchases
