// STAMOVM2: a period's stock movements into the spreadsheet
// ("Inserimento movimenti di magazzino nel foglio elettronico").
#include "warehouse/reports/STAMOVM2.h"

#include "warehouse/reports/ArticleReportWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace wreports;

// Three filter fields of ten characters each are added below the base window's fields.
STAMOVM2::STAMOVM2(QWidget* parent)
    : MovementWindow("STAMOVM2", QStringLiteral("Inserimento movimenti di magazzino nel foglio elettronico"),
                     {7200, 5520}, 1320, parent) {
    Label6 = add<QLabel>("Label6", QStringLiteral("Categoria:"), {240, 1740, 1440, 255});
    text5 = add<QLineEdit>("text5", {1800, 1680, 1440, 315});
    Label7 = add<QLabel>("Label7", QStringLiteral("Campo libero 1:"), {240, 2160, 1440, 255});
    text6 = add<QLineEdit>("text6", {1800, 2100, 1440, 315});
    Label8 = add<QLabel>("Label8", QStringLiteral("Campo libero 2:"), {240, 2580, 1440, 255});
    text7 = add<QLineEdit>("text7", {1800, 2520, 1440, 315});
    for (QLineEdit* f : {text5, text6, text7}) f->setMaxLength(10);
    // The chain text4, text5, text6, text7, Option1 puts the new fields right after text4 in the
    // tab order.
    QWidget::setTabOrder(text4, text5);
    QWidget::setTabOrder(text5, text6);
    QWidget::setTabOrder(text6, text7);
    QWidget::setTabOrder(text7, Option1);
    connect(command1, &QPushButton::clicked, this, [this] { FillMovementsSpreadsheet(); });
}

void STAMOVM2::FillMovementsSpreadsheet() {
    MovementListingOptions o;
    if (!takeRun(o)) return;
    // The filter takes category, free field 1 and free field 2 in that order, as typed, empty ones
    // included.
    const ArticleFilter filter{text5->text(), text6->text(), text7->text()};
    // The headers go in once; MovementSheetRows then hands each movement's row to the sink it is
    // given, using the same options and filter as the headers.
    PourIntoSpreadsheet(
        MovementSheetHeaders(), [&](const SheetRowSink& row) { MovementSheetRows(o, filter, row); }, {12, 4, 12, 12});
}

TAVRO_REGISTER_WINDOW(STAMOVM2)
