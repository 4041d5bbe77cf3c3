// The controls and checks that the windows of the price lists share.
#include "warehouse/PriceListWindows.h"

#include "accounts/ReportPagesPrint.h"

#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Vertical spacing in twips: one field row, and the heights of the rounding frame and of the two
// choice frames.
constexpr int kRow = 420;
constexpr int kRoundingFrame = 840;
constexpr int kChoiceFrame = 720;

struct Layout {
    int percentages = 0, rounding = 0, choices = 0, heading = 0, boxes = 0, buttons = 0, height = 0;
};

// Where each group stands, from the top down.
template <class GroupSet> Layout LayoutOf(const GroupSet& g) {
    Layout l;
    // The list number and the three filters fill four fixed rows from 240, so the first optional
    // group starts at 1920. With every group present: percentages 1920, rounding 2340, choices
    // 3300, heading 4140, boxes 4560, buttons 5100, height 5745.
    int top = 240 + 4 * kRow;
    if (g.percentages) {
        l.percentages = top;
        l.rounding = top + kRow;
        top += kRow + kRoundingFrame + 120;
    }
    if (g.printChoices) {
        l.choices = top;
        top += kChoiceFrame + 120;
    }
    if (g.heading) {
        l.heading = top;
        top += kRow;
    }
    // The two check boxes share one row, which exists when either of them is shown.
    if (g.printChoices || g.positiveOnly) {
        l.boxes = top;
        top += kRow;
    }
    l.buttons = top + 120;
    // The window's height is the buttons' top plus their 405 height and a 240 margin.
    l.height = l.buttons + 405 + 240;
    return l;
}

// Returns the field it was given, so the call can wrap add<> directly.
QLineEdit* Limited(QLineEdit* f, int length) {
    f->setMaxLength(length);
    return f;
}

}  // namespace

PriceListWindow::PriceListWindow(const char* name, const QString& title, Groups g, QWidget* parent)
    : windows::Form({.name = name, .title = title, .twipsSize = {6600, LayoutOf(g).height},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    // LayoutOf is pure, so recomputing it here gives the same positions that sized the window in
    // the base initializer.
    const Layout l = LayoutOf(g);
    const int left = 240, field = 2160;
    add<QLabel>("Label1", QStringLiteral("Listino numero:"), {left, 270, 1920, 255});
    // The list number starts at "1", takes at most two characters and accepts only digits.
    text1 = Limited(add<QLineEdit>("text1", QStringLiteral("1"), {field, 240, 600, 315}), 2);
    UseDigitsOnly(text1);
    SelectAllOnEntry(text1);
    add<QLabel>("Label2", QStringLiteral("Categoria:"), {left, 270 + kRow, 1920, 255});
    text2 = Limited(add<QLineEdit>("text2", {field, 240 + kRow, 1560, 315}), 10);
    add<QLabel>("Label3", QStringLiteral("Campo libero 1:"), {left, 270 + 2 * kRow, 1920, 255});
    text3 = Limited(add<QLineEdit>("text3", {field, 240 + 2 * kRow, 1560, 315}), 10);
    add<QLabel>("Label4", QStringLiteral("Campo libero 2:"), {left, 270 + 3 * kRow, 1920, 255});
    text4 = Limited(add<QLineEdit>("text4", {field, 240 + 3 * kRow, 1560, 315}), 10);

    if (g.percentages) {
        add<QLabel>("Label5", QStringLiteral("Sconto/Maggior.:"), {left, l.percentages + 30, 1920, 255});
        // A letter or a key past the three characters beeps, and the point
        // types the decimal comma the percentage is read with ("1,5" is 1,5 %).
        Sconto1 = Limited(add<RateField>("Sconto1", {field, l.percentages, 600, 315}), 3);
        sconto2 = Limited(add<RateField>("sconto2", {field + 720, l.percentages, 600, 315}), 3);
        sconto3 = Limited(add<RateField>("sconto3", {field + 1440, l.percentages, 600, 315}), 3);
        auto* frame = add<QGroupBox>("Frame1", {left, l.rounding, 6120, kRoundingFrame});
        const std::array<std::pair<const char*, const char*>, 8> options{{{"Option6", "Nessuno"},
                                                                          {"Option20", "nnnnn,nn"},
                                                                          {"Option7", "nnnnn,n5"},
                                                                          {"Option8", "nnnnn,10"},
                                                                          {"Option9", "nnnnn,50"},
                                                                          {"Option10", "nnnnn,00"},
                                                                          {"Option11", "nnnn5,00"},
                                                                          {"Option12", "nnn10,00"}}};
        for (std::size_t i = 0; i < options.size(); ++i) {
            // The options form a grid of four columns and two rows: i = 5 gives column 1 and row
            // 1, which is x 1620 and y 480 inside the frame.
            const windows::TwipsRect r{120 + int(i % 4) * 1500, 150 + int(i / 4) * 330, 1440, 300};
            roundings_[i] = windows::Make<QRadioButton>(frame, options[i].first, QLatin1String(options[i].second), r);
        }
        // The named members point at the array's entries; an entry's index in roundings_ is the
        // PriceListRounding value that priceChange casts it to.
        Option6 = roundings_[0];
        Option20 = roundings_[1];
        Option7 = roundings_[2];
        Option8 = roundings_[3];
        Option9 = roundings_[4];
        Option10 = roundings_[5];
        Option11 = roundings_[6];
        Option12 = roundings_[7];
        // "nnnnn,nn" starts checked, matching Cent, the default rounding of ListPriceChange.
        Option20->setChecked(true);
    }
    if (g.printChoices) {
        auto* descriptions = add<QGroupBox>("Frame2", {left, l.choices, 2940, kChoiceFrame});
        Option1 = windows::Make<QRadioButton>(descriptions, "Option1", QStringLiteral("Principale"),
                                              windows::TwipsRect{120, 120, 2640, 270});
        Option2 = windows::Make<QRadioButton>(descriptions, "Option2", QStringLiteral("Alternativa"),
                                              windows::TwipsRect{120, 400, 2640, 270});
        auto* order = add<QGroupBox>("Frame3", {left + 3180, l.choices, 2940, kChoiceFrame});
        Option4 = windows::Make<QRadioButton>(order, "Option4", QStringLiteral("Per codice"),
                                              windows::TwipsRect{120, 120, 2640, 270});
        Option5 = windows::Make<QRadioButton>(order, "Option5", QStringLiteral("Per descrizione"),
                                              windows::TwipsRect{120, 400, 2640, 270});
        Option1->setChecked(true);
        Option4->setChecked(true);
        // Only the description options have handlers; the order options are read when a print
        // runs.
        connect(Option1, &QRadioButton::clicked, this, [this] { ChooseMainDescription(); });
        connect(Option2, &QRadioButton::clicked, this, [this] { ChooseAlternativeDescription(); });
    }
    if (g.heading) {
        add<QLabel>("Label6", QStringLiteral("Intestazione:"), {left, l.heading + 30, 1920, 255});
        text6 = Limited(add<QLineEdit>("text6", {field, l.heading, 3960, 315}), 30);
    }
    if (g.positiveOnly) Check2 = add<QCheckBox>("Check2", QStringLiteral("Solo se prezzo >0"), {left, l.boxes, 2940, 300});
    if (g.printChoices) Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima"), {left + 3180, l.boxes, 2940, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3300, l.buttons, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4800, l.buttons, 1320, 405});

    checks_.exempt(Command2);
    // The list number's check refuses anything outside 1 to 50; empty or non-numeric text counts
    // as 0 and is refused too.
    checks_.add(text1, [this] { return CheckListNumber(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void PriceListWindow::ChooseMainDescription() { Option5->setEnabled(true); }

// Choosing the alternative description forces code order and disables "Per descrizione";
// ChooseMainDescription enables it again but leaves code order checked.
void PriceListWindow::ChooseAlternativeDescription() {
    Option4->setChecked(true);
    Option5->setEnabled(false);
}

bool PriceListWindow::CheckListNumber() {
    if (warehouse::IsPriceListNumber(listNumber())) return true;
    Beep();
    return false;
}

// The && means runAll is reached only when leaveForSave has succeeded.
bool PriceListWindow::fieldsPass() { return checks_.leaveForSave() && checks_.runAll(); }

int PriceListWindow::listNumber() const { return warehouse::PriceListNumberOf(text1->text()); }

warehouse::PriceListFilter PriceListWindow::filter() const { return {text2->text(), text3->text(), text4->text()}; }

warehouse::ListPriceChange PriceListWindow::priceChange() const {
    warehouse::ListPriceChange c;
    // A window without the percentage group returns the defaults: three zeros and Cent rounding.
    if (!Sconto1) return c;
    c.first = warehouse::PercentageOf(Sconto1->text());
    c.second = warehouse::PercentageOf(sconto2->text());
    c.third = warehouse::PercentageOf(sconto3->text());
    // Should no option be checked, the rounding stays Cent.
    for (std::size_t i = 0; i < roundings_.size(); ++i)
        if (roundings_[i]->isChecked()) c.rounding = warehouse::PriceListRounding(i);
    return c;
}

warehouse::PriceListSelection PriceListWindow::selection() const {
    warehouse::PriceListSelection s;
    s.list = listNumber();
    s.filter = filter();
    // Each group may be absent, so every option is null-checked; an absent one counts as
    // unchecked.
    s.byDescription = Option5 && Option5->isChecked();
    s.alternative = Option2 && Option2->isChecked();
    s.positiveOnly = Check2 && Check2->isChecked();
    return s;
}

void PriceListWindow::printLines(const warehouse::PriceListSelection& s, const QString& heading2) {
    qint16 st = 0;
    std::vector<warehouse::PriceListLine> lines;
    {
        // The wait cursor covers only the article walk and is restored before anything is printed.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        lines = warehouse::PriceListLines(s, &st);
        QApplication::restoreOverrideCursor();
    }
    // Pages are printed only when the walk ended normally; the preview follows Check1 when it
    // exists. Focus goes back to the list number in every case.
    if (st == vmx::Ok)
        accounts::PrintReportPages(
            warehouse::ComposePriceListPages(lines, heading2, G.param.rb.priceDecimals, accounts::CurrentReportContext()),
            Check1 && Check1->isChecked(), windowTitle());
    text1->setFocus(Qt::OtherFocusReason);
}
