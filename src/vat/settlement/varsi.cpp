// varsi: overwrites the balance one settled month or quarter carries out
// ("Variazione saldo liquidazione iva").
#include "vat/settlement/varsi.h"

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "vat/settlement/BalanceChange.h"
#include "vat/settlement/BalanceEntryWindows.h"
#include "vat/settlement/SettlementWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int kBalanceLeft = 240;
constexpr int kBalanceTop = 180;
constexpr int kFieldTop = kBalanceTop + settlement::PeriodChoice::kHeight + 240;
// The column of the three pictures, right of the period choice.
constexpr int kPictureLeft = kBalanceLeft + settlement::PeriodChoice::kWidth + 240;
constexpr int kPictureSize = 960;
}  // namespace

varsi::varsi(QWidget* parent)
    : windows::Dialog({.name = "varsi", .title = QStringLiteral("Variazione saldo liquidazione iva"),
                       .twipsSize = {kPictureLeft + kPictureSize + kBalanceLeft, kFieldTop + 1020},
                       .placement = windows::Placement::Screen, .unloadOnClose = true, .editMenu = true},
                      parent) {
    makePeriodChoice(this, kBalanceLeft, kBalanceTop);
    for (int i = 0; i < 3; ++i) {
        auto* picture = add<QLabel>(QByteArray("Image" + QByteArray::number(i + 1)).constData(),
                                    {kPictureLeft, kBalanceTop + i * (kPictureSize + 120), kPictureSize, kPictureSize});
        picture->setPixmap(settlement::SettlementPicture(i));
    }
    Label3 = add<QLabel>("Label3", QStringLiteral("Nuovo saldo:"), {kBalanceLeft + 120, kFieldTop + 30, 1380, 255});
    text1 = settlement::MakeBalanceField(this, "text1", {kBalanceLeft + 1620, kFieldTop, 2100, 315}, 8);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {kBalanceLeft + 3360, kFieldTop + 540, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {kBalanceLeft + 4800, kFieldTop + 540, 1320, 405});

    connect(command1, &QPushButton::clicked, this, [this] { ChangeVatBalance(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    selectPeriodOf(G.TodayText);
}

void varsi::ChangeVatBalance() {
    double value = 0;
    // An amount that cannot be read is refused before anything is asked.
    if (!settlement::ReadBalanceField(text1, value)) return;
    if (ShowMessage(QStringLiteral("Variare il saldo iva con il valore inserito?"), MsgYesNoDefaultNo,
                    QStringLiteral("Attenzione")) != AnswerYes)
        return;
    // A change that failed has been reported; the choices and the amount stay.
    if (settlement::ChangeVatBalance(chosenPeriod(), value) != vmx::Ok) return;
    closeWindow();
}

TAVRO_REGISTER_WINDOW(varsi)
