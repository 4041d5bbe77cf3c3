#include "registrations/sales/CreditNoteWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace registrations::sales {

namespace {
// The rows end at 5115 twips; the box sits where the invoice's buttons do and
// the buttons go below it.
constexpr int kBoxTop = 4920;
constexpr int kButtonTop = 5340;
}  // namespace

RegistrationLayout CreditNoteLayout(const char* name, const QString& title, bool revision) {
    RegistrationLayout l;
    l.setup = {.name = name, .title = title, .twipsSize = {9180, 6060},
               .placement = revision ? windows::Placement::Screen : windows::Placement::Area, .unloadOnClose = true};
    if (!revision) l.setup.editMenu = false;
    l.numberLabel = QStringLiteral("N. nota credito:");
    l.documentDateLabel = QStringLiteral("Data nota credito:");
    l.totalLabel = QStringLiteral("Totale:");
    if (revision) {
        l.presetDates = false;
        l.secondButton = QStringLiteral("&Elimina");
    }
    return l;
}

void WidenHeaderLabels(QLabel* numberLabel, QLineEdit* number, QLabel* dateLabel, QLineEdit* date) {
    // "N. nota credito:" and "Data nota credito:" are longer than the
    // invoice's labels: the header fields move right to make room, the date
    // ending where the total does.
    numberLabel->setGeometry(windows::TwipsRect{2760, 270, 1500, 255}.pixels());
    number->setGeometry(windows::TwipsRect{4260, 240, 960, 315}.pixels());
    dateLabel->setGeometry(windows::TwipsRect{5820, 270, 1740, 255}.pixels());
    date->setGeometry(windows::TwipsRect{7620, 240, 1320, 315}.pixels());
}

QCheckBox* AddPriorYearBox(QWidget* window, QPushButton* registra, QPushButton* second) {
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

}  // namespace registrations::sales
