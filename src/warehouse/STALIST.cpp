// STALIST: prints the stored prices of one price list for the articles that
// pass the filters, in code or description order.
#include "warehouse/STALIST.h"

#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

STALIST::STALIST(QWidget* parent)
    : PriceListWindow("STALIST", QStringLiteral("Stampa listino prezzi"), {.printChoices = true, .positiveOnly = true},
                      parent) {
    connect(command1, &QPushButton::clicked, this, [this] { PrintPriceList(); });
}

void STALIST::PrintPriceList() {
    if (!fieldsPass()) return;
    printLines(selection(), warehouse::PriceListHeading(G.TodayText, text1->text(), filter()));
}

TAVRO_REGISTER_WINDOW(STALIST)
