#pragma once
// What the window tests of the assets share: the program started on a fresh
// data directory, the windows opened from their menu keys, their controls
// found by name, the messages read back, and the operator's typing.

#include "assets/Assets.h"
#include "assets/DepreciationPlan.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QLineEdit>
#include <QStringList>
#include <QObject>
#include <QString>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace assettest {

inline void settle() { testsupport::Settle(); }
inline void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    settle();
}
// Types `text` over what the field holds, as the operator does.
inline void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    settle();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// `description` bought on 15 March of `year` for `amount`, its plan built
// from that year at `rate`, registered; its key.
inline QString addAsset(const QString& description, double amount, double rate, int year,
                        const QString& category = QStringLiteral("MACCHINE")) {
    AssetRecord a;
    a.description = description;
    a.category = category;
    a.assetClass = QStringLiteral("A");
    a.purchaseDate = QStringLiteral("15/03/%1").arg(year);
    a.purchaseAmount = a.amountToDepreciate = amount;
    a.depreciationRate = rate;
    assets::PlanInputs in;
    in.purchaseAmount = in.amountToDepreciate = amount;
    in.rate = rate;
    assets::StorePlanInRecord(assets::BuildDepreciationPlan(in, year), {}, a);
    QString key;
    if (assets::RegisterAsset(a, key) != assets::Outcome::Done) qFatal("asset not added");
    return key;
}

// The asset `key` as the archive holds it (blank, with a warning, when it
// holds none).
inline AssetRecord stored(const QString& key) {
    AssetRecord a;
    if (assets::FindAssetByKey(key, a) != vmx::Ok) qWarning("asset %s not found", qPrintable(key));
    return a;
}

class AssetWindowTest : public QObject, protected testsupport::ProgramFrame {
protected:
    void startProgram() {
        startFrame();
        // As the company choice leaves it.
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
    }
    void stopProgram() { stopFrame(); }
    template <class T> T* control(const char* window, const char* name) {
        return ProgramFrame::control<T>(QLatin1String(window), name);
    }
    QWidget* open(const char* key, const char* window) {
        if (!frame->trigger(QLatin1String(key))) qFatal("menu key %s", key);
        QWidget* w = frame->window(QLatin1String(window));
        if (!w) qFatal("window %s did not open", window);
        settle();
        return w;
    }
};

}  // namespace assettest
