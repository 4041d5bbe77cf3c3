#pragma once
// The issue window's tests: a started program on a test company with a few
// customers and suppliers, the window opened from its menu key, and the
// operator's typing into its fields.

#include "documents/issue/EMDOC.h"

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/records/AccountRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"
#include "tests/support/Typing.h"
#include "tests/warehouse/StockKit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QString>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace issuekit {

// A party of the window tests: the warehouse kit's party with its lines
// and goods destinations.
struct Party {
    stockkit::Party account;
    QString nameLine2 = QString();
    QString address = QString();
    QString postCode = QString();
    QString city = QString();
    std::vector<std::array<QString, 3>> destinations = {};
};

inline void StoreParties(const std::vector<Party>& parties) {
    std::vector<std::pair<QString, AccountRecord>> accounts;
    for (const Party& p : parties) {
        AccountRecord r = stockkit::MakeParty(p.account);
        r.nameLine2 = p.nameLine2;
        r.address = p.address;
        r.postCode = p.postCode;
        r.city = p.city;
        for (size_t i = 0; i < p.destinations.size() && i < 30; ++i) {
            r.destinationName[i + 1] = p.destinations[i][0];
            r.destinationAddress[i + 1] = p.destinations[i][1];
            r.destinationCity[i + 1] = p.destinations[i][2];
        }
        accounts.push_back({p.account.code, r});
    }
    stockkit::StoreAccounts(accounts);
}

// The parties of the window tests.
inline const std::vector<Party>& WindowParties() {
    static const std::vector<Party> parties = {
        {{"00100", "Rossi Mario", "c"}, "di Rossi & C.", "Via Roma 1", "20100", "Milano",
         {{"Magazzino nord", "Via Po 2", "Torino"}, {"Cantiere sud", "Via Etna 3", "Catania"}}},
        {{"00101", "Alba Forniture", "f"}, "", "Via Verdi 5", "10100", "Torino"},
        {{"00102", "Agenzia Verdi", "ag"}},
    };
    return parties;
}

// The window in front of the main window's area.
inline QWidget* FrontWindow() {
    QMdiSubWindow* sub = windows::mdiArea() ? windows::mdiArea()->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

class IssueWindowKit {
public:
    // With `parties`, the parties of the window tests.
    void start(bool parties = true) {
        windows::registerWindowClass<EMDOC>();
        data_ = std::make_unique<testsupport::TestData>(true);
        frame_ = std::make_unique<testsupport::FrameAdapter>(*data_);
        QVERIFY(frame_->start());
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        G.param.rb.priceDecimals = 2;
        if (parties) StoreParties(WindowParties());
        // The numbering series a new company year starts with.
        for (const char* series : {"of", "co", "bv", "fv1", "or", "bc", "co1"})
            data_->setCounter(QLatin1String(series), 0);
    }
    void stop() {
        windows::unloadAll();
        // Torn down before the verdict, so that a failed test leaves nothing
        // open for the next one to trip over.
        const QStringList unexpected = frame_->unexpectedMessages();
        frame_.reset();
        data_.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }
    // The window from its menu key, active.
    EMDOC* open() { return open<EMDOC>(QStringLiteral("q1")); }
    // A window made on the issue window (the revision) from its menu key.
    template <class W> W* open(const QString& key) {
        if (!frame_->trigger(key)) return nullptr;
        auto* w = qobject_cast<W*>(frame_->window(QLatin1String(W::staticMetaObject.className())));
        w_ = w;
        if (!w_) return nullptr;
        QApplication::setActiveWindow(w_->window());
        if (!QTest::qWaitForWindowActive(w_->window())) return nullptr;
        settle();
        return w;
    }
    testsupport::TestData& data() { return *data_; }
    testsupport::FrameAdapter& frame() { return *frame_; }
    QWidget* control(const QString& name) const { return frame_->control(QStringLiteral("EMDOC"), name); }

    void settle() { testsupport::Settle(); }
    QString focused() const { return testsupport::FocusName(); }
    // Types `text` into `field` and leaves it with Tab, as the operator does.
    void enter(QLineEdit* field, const QString& text) { testsupport::EnterAndTab(field, text); }
    // The type chosen and the number field entered and left: the number
    // proposed is accepted.
    void begin(int type) {
        QTest::mouseClick(w_->typeOption(type), Qt::LeftButton);
        settle();
        w_->text1->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(w_->text1, Qt::Key_Tab);
        settle();
    }
    // A DDT begun for `party`, its page "Articoli" in front.
    void beginDdt(const QString& party) {
        begin(4);
        enter(w_->text7, party);
        w_->TabPro1->setCurrentIndex(1);
        settle();
    }
    // The rows and transport pages made available, as the number field's
    // focus does.
    void enablePages() {
        w_->TabPro1->setTabEnabled(1, true);
        w_->TabPro1->setTabEnabled(2, true);
    }

private:
    std::unique_ptr<testsupport::TestData> data_;
    std::unique_ptr<testsupport::FrameAdapter> frame_;
    EMDOC* w_ = nullptr;
};

}  // namespace issuekit
