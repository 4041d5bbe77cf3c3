// AGGLIST: recomputes one price list of the articles that pass the filters by
// three percentages in cascade and a rounding mode, and stores the results.
#include "warehouse/AGGLIST.h"

#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

AGGLIST::AGGLIST(QWidget* parent)
    : PriceListWindow("AGGLIST", QStringLiteral("Aggiorna listino "), {.percentages = true}, parent) {
    connect(command1, &QPushButton::clicked, this, [this] { UpdatePriceList(); });
}

void AGGLIST::UpdatePriceList() {
    if (!fieldsPass()) return;
    if (ShowMessage(QStringLiteral("Sostituire i prezzi con i nuovi calcolati ?"), MsgYesNoDefaultNo,
                    QStringLiteral("Tavro")) != AnswerYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A failure has had its message; the articles before it keep their new price.
    warehouse::UpdatePriceList(listNumber(), filter(), priceChange());
    QApplication::restoreOverrideCursor();
    text1->setFocus(Qt::OtherFocusReason);
}

TAVRO_REGISTER_WINDOW(AGGLIST)
