// VISREG: shows every line of one VAT register, read-only.
#include "registrations/purchases/VISREG.h"

#include "registrations/purchases/RegisterViewer.h"
#include "shared/ListViews.h"

#include <QFont>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

using namespace registrations::purchases;

VISREG::VISREG(QWidget* parent)
    : windows::Form({.name = "VISREG", .title = QStringLiteral("Visualizzazione registrazioni"),
                     .twipsSize = {12060, 7140}, .placement = windows::Placement::Area, .unloadOnClose = true},
                    parent) {
    // The three options choose the register; none is checked at the start, so the list stays empty
    // until one is clicked.
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Acquisti"), {240, 180, 1440, 285});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Vendite"), {1800, 180, 1440, 285});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Corrispettivi"), {3360, 180, 1800, 285});
    // Fixed pitch, so that the rows line up under the header.
    const QFont fixed(QStringLiteral("Courier New"), 8);
    // Plain text, so the header shows exactly the characters of ListHeader.
    Label2 = add<QLabel>("Label2", OpeningListHeader(), {120, 600, 11820, 255});
    Label2->setFont(fixed);
    Label2->setTextFormat(Qt::PlainText);
    List1 = add<lists::ListView>("List1", {120, 870, 11820, 6120});
    List1->setFont(fixed);
    // The header starts where the rows' text does, inside the list's frame.
    Label2->setIndent(List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1);
    const std::pair<QRadioButton*, ReviewRegister> options[] = {
        {Option1, ReviewRegister::Purchases}, {Option2, ReviewRegister::Sales}, {Option3, ReviewRegister::Receipts}};
    for (const auto& [option, reg] : options)
        connect(option, &QRadioButton::clicked, this, [this, reg = reg] {
            // The header is changed with the list so that the register's own column titles stand
            // above its rows.
            Label2->setText(ListHeader(reg));
            ListRegistrationsView(reg);
        });
}

void VISREG::ListRegistrationsView(ReviewRegister reg) {
    // Each click builds a new source from the register's first line, with sales lines of every
    // origin.
    List1->setSource(WholeRegisterRowSource(reg));
}

TAVRO_REGISTER_WINDOW(VISREG)
