// CALCLIST: prints what the price-list update would store, article by
// article, without storing it.
#include "warehouse/CALCLIST.h"

#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

CALCLIST::CALCLIST(QWidget* parent)
    : PriceListWindow("CALCLIST", QStringLiteral("Stampa listino calcolato"),
                      {.percentages = true, .printChoices = true, .heading = true}, parent) {
    // "OK" runs the calculated print.
    connect(command1, &QPushButton::clicked, this, [this] { PrintCalculatedPriceList(); });
}

void CALCLIST::PrintCalculatedPriceList() {
    // If a field fails, nothing is printed.
    if (!fieldsPass()) return;
    const warehouse::ListPriceChange change = priceChange();
    warehouse::PriceListSelection s = selection();
    // s.recompute points at the local change, which lives until printLines returns, so each
    // article's prices are recomputed for the printout.
    s.recompute = &change;
    printLines(s, warehouse::CalculatedPriceListHeading(G.TodayText, text6->text()));
}

TAVRO_REGISTER_WINDOW(CALCLIST)
