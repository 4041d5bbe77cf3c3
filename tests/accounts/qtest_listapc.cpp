// The chart structure window: opened by its menu key, the root alone shown,
// the branches in their order, a click copies a node's text.

#include "accounts/LISTAPC.h"
#include "shared/archive/Records.h"
#include "tests/support/Adapter.h"

#include <QClipboard>
#include <QTreeWidget>
#include <QCoreApplication>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

// Each test gets TestData built with true and a six-entry chart: two natures, three summaries, two
// accounts and one entry of kind c.
class ListapcTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    QStringList unexpected;

    // Adds the record with vmx::Add and derives its ordering key by the rule RPC uses. A summary
    // gets group + "00000"; any other kind gets group + number. No flush is done here; init
    // flushes once after all puts.
    static void put(const char* number, const char* name, const char* kind, const char* nature, const char* group) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        r.accountNature = QLatin1String(nature);
        r.groupCode = QLatin1String(group);
        r.orderingKey = r.groupCode + (r.accountKind == QLatin1String("m") ? QStringLiteral("00000") : QLatin1String(number));
        vmx::VmxPut(G.pc.handle, QLatin1String(number), r, vmx::Add);
    }

    // Column-0 texts of the direct children only, in the tree's display order.
    static QStringList children(QTreeWidgetItem* item) {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i) out << item->child(i)->text(0);
        return out;
    }

public:
    ListapcTest() { keep_ = &LISTAPC::copyNodeText; }

private:
    void (LISTAPC::*keep_)(QTreeWidgetItem*) = nullptr;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        put("00051", "SPESE GENERALI", "m", "c", "00051");
        put("00052", "VENDITE", "m", "r", "00052");
        put("00053", "Telefono", "cc", "c", "00051");
        put("00054", "Affitti", "cc", "c", "00051");
        put("00055", "Acquisti merci", "m", "c", "00055");
        put("00056", "Bianchi Mario", "c", "", "00001");
        vmx::VmxFlush(G.pc.handle);
    }

    void cleanup() {
        windows::unloadAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // The root starts collapsed, with Ricavi before Costi. Within a branch the order is by name,
    // not number. "Acquisti merci" (00055) precedes "SPESE GENERALI" (00051), and Affitti (00054)
    // precedes Telefono (00053). Bianchi Mario is in neither branch.
    void fromTheMenuKey() {
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("d6")));
        QVERIFY(frame.openWindows().contains(QStringLiteral("LISTAPC")));
        auto* tree = frame.control<QTreeWidget>(QStringLiteral("LISTAPC"), QStringLiteral("TreeView1"));
        QVERIFY(tree);
        QCOMPARE(frame.window(QStringLiteral("LISTAPC"))->windowTitle(), QStringLiteral("Struttura piano dei conti"));
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Piano dei conti"));
        QVERIFY(!root->isExpanded());
        QCOMPARE(children(root), (QStringList{"Ricavi", "Costi"}));
        QCOMPARE(children(root->child(1)), (QStringList{"Acquisti merci", "SPESE GENERALI"}));
        QCOMPARE(children(root->child(1)->child(1)), (QStringList{"Affitti", "Telefono"}));
        QCOMPARE(children(root->child(0)), (QStringList{"VENDITE"}));
        QCOMPARE(root->child(0)->child(0)->childCount(), 0);

        // The operator opens the branches and clicks nodes.
        tree->expandItem(root);
        tree->expandItem(root->child(1));
        tree->expandItem(root->child(1)->child(1));
        frame.window(QStringLiteral("LISTAPC"))->activateWindow();
        QCoreApplication::processEvents();
        for (QTreeWidgetItem* item : {root->child(1), root->child(1)->child(1)->child(1)}) {
            const QRect r = tree->visualItemRect(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(QApplication::clipboard()->text(), item->text(0));
        }
        frame.main()->grab().save(testsupport::ShotFile(QStringLiteral("listapc.png")));
    }
};

TAVRO_QTEST_MAIN(ListapcTest)
#include "qtest_listapc.moc"
