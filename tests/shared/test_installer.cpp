// The installer: the installation archives made from the text files, with
// their content, and never made again over an archive that exists.

#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

namespace {

TEST(Installer, MakesTheInstallationArchivesWithTheirContent) {
    testsupport::TestData data(false, testsupport::InstalledTables::AsShipped);
    // Each archive built from the text files must exist after the set-up. The code is printed with
    // any failure.
    for (const char* code :
         {"civa", "cpag", "param", "parnot", "nn", "gg", "modulo", "modulo2", "modulo2c", "modulo2r"})
        EXPECT_TRUE(vmx::archiveExists(ArchiveName(QLatin1String(code)))) << code;
    {
        // The agenda comes empty.
        vmx::Handle gg = 0;
        // A return of 0 is required before the handle is used. The handle is then closed with
        // VmxClose.
        ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("gg")), 0, 3, gg, ArchivePassword()), 0);
        QString f, p;
        DiaryRecord page;
        vmx::VmxBOF(gg, 0);
        // From the start of index 0, the first Next returns 1 rather than the 0 a found record
        // gives, so the agenda holds no page.
        EXPECT_EQ(vmx::VmxGet(gg, 0, vmx::Next, QString(), f, p, page), 1);
        vmx::VmxClose(gg);
    }

    OpenVatCodesArchive();
    // Each open is checked by G.IsamStatus reading 0 before its handle is used.
    ASSERT_EQ(G.IsamStatus, 0);
    QStringList keys;
    QString f, p;
    // Walks index 0 from the start and keeps each key Next gives, until Next stops returning 0.
    vmx::VmxBOF(G.civa.handle, 0);
    while (vmx::VmxGet(G.civa.handle, 0, vmx::Next, QString(), f, p, G.civa.rb) == 0) keys << p;
    // The rate table holds 25 slots, whose keys run from "0" to "24" in index order.
    EXPECT_EQ(keys.size(), 25);
    EXPECT_EQ(keys.first(), "0");
    EXPECT_EQ(keys.last(), "24");

    OpenPaymentTermsArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    // Index 1 finds a condition by its name, and the key of the record found comes back in p.
    EXPECT_EQ(vmx::VmxGet(G.cpag.handle, 1, vmx::Find, "Rimessa diretta a vista", f, p, G.cpag.rb), 0);
    EXPECT_EQ(p, "0001");

    OpenParametersArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    // The parameters record is stored under key "1".
    EXPECT_EQ(vmx::VmxGet(G.param.handle, 0, vmx::Find, "1", f, p, G.param.rb), 0);
    EXPECT_EQ(G.param.rb.parametersSaved, 0) << "left for the start-up to initialise";
}

// What a small business needs to register its first invoices: the rates in
// force and the usual codes without VAT, and the usual payment conditions,
// each as its record's fields mean it.
TEST(Installer, BringsTheUsualVatCodesAndPaymentConditions) {
    testsupport::TestData data(false, testsupport::InstalledTables::AsShipped);
    OpenVatCodesArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    QMap<QString, VatCodeRecord> codes;
    QStringList zeroRateLeads;
    QString f, p;
    for (int slot = 0; slot < 25; ++slot) {
        // Slot 0 is keyed "0" and the others by two zero-padded digits. Slot 7 gives "07" and slot
        // 24 gives "24", the same keys the walk in the first test collected.
        const QString key = slot == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
        VatCodeRecord r;
        ASSERT_EQ(vmx::VmxGet(G.civa.handle, 0, vmx::Find, key, f, p, r), 0) << key.toStdString();
        // A slot with no code is unused and is left out of every check below.
        if (r.vatCode.isEmpty()) continue;
        SCOPED_TRACE(r.vatCode.toStdString());
        // Two characters at most, as the settlement's exclusion fields take
        // them; no blanks, each code once in any letter case.
        EXPECT_LE(r.vatCode.size(), 2);
        EXPECT_EQ(r.vatCode, r.vatCode.trimmed());
        // Codes are stored upper-cased, so "es" coming after "ES" would be caught as a repeat.
        EXPECT_FALSE(codes.contains(r.vatCode.toUpper()));
        EXPECT_EQ(r.nonDeductiblePercent, 0);  // the sales side refuses any other
        EXPECT_FALSE(r.vatDescription.isEmpty());
        // A zero-rate code is named by its description, cut to 15 characters.
        if (r.vatRate == 0) zeroRateLeads << r.vatDescription.left(15);
        codes.insert(r.vatCode.toUpper(), r);
    }
    // Each wanted code, with its rate and a piece its description must hold. "art.8 " keeps its
    // trailing blank so that a description holding only "art.8-bis" cannot satisfy it.
    const struct {
        const char* code;
        double rate;
        const char* described;  // a word its description holds
    } wanted[] = {
        {"22", 22, "22%"}, {"10", 10, "10%"}, {"5", 5, "5%"}, {"4", 4, "4%"},
        {"ES", 0, "art.10"}, {"N8", 0, "art.8 "}, {"NB", 0, "art.8-bis"}, {"N9", 0, "art.9"},
        {"NI", 0, "art.41 DL 331/93"}, {"EX", 0, "art.15"}, {"F2", 0, "art.2"}, {"F3", 0, "art.3"},
        {"F4", 0, "art.4"}, {"F5", 0, "art.5"},
    };
    for (const auto& w : wanted) {
        SCOPED_TRACE(w.code);
        // ASSERT ends the whole test on a missing code, before codes[] could insert and return a
        // default record.
        ASSERT_TRUE(codes.contains(QLatin1String(w.code)));
        const VatCodeRecord& r = codes[QLatin1String(w.code)];
        EXPECT_EQ(r.vatRate, w.rate);
        EXPECT_TRUE(r.vatDescription.contains(QString::fromUtf8(w.described))) << r.vatDescription.toStdString();
    }
    // The code index finds a code as a registration types it.
    VatCodeRecord found;
    // Index 1 of the rate table is keyed by the code, so "N8" is found as typed.
    EXPECT_EQ(vmx::VmxGet(G.civa.handle, 1, vmx::Find, "N8", f, p, found), 0);
    EXPECT_EQ(found.vatRate, 0);
    zeroRateLeads.removeDuplicates();
    // With duplicates dropped, the distinct 15-character leads must number as many as the
    // zero-rate codes. So no two zero-rate codes begin with the same 15 characters.
    EXPECT_EQ(zeroRateLeads.size(), int(std::count_if(codes.begin(), codes.end(), [](const VatCodeRecord& r) {
                  return r.vatRate == 0;
              })));

    OpenPaymentTermsArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    const struct {
        const char* name;
        const char* kind;
        qint16 instalments, firstDueMonths, dueDay;
    } terms[] = {
        {"Rimessa diretta a vista", "rd", 0, 1, 0},       {"Rimessa diretta 30 gg.", "rd", 1, 1, 0},
        {"Rimessa diretta 60 gg.", "rd", 1, 2, 0},        {"Rimessa diretta 90 gg.", "rd", 1, 3, 0},
        {"Rimessa diretta 30/60/90 gg.", "rd", 3, 1, 0},  {"Ri.Ba. 30 gg. fine mese", "rb", 1, 1, 30},
        {"Ri.Ba. 60 gg. fine mese", "rb", 1, 2, 30},      {"Ri.Ba. 90 gg. fine mese", "rb", 1, 3, 30},
        {"Ri.Ba. 30/60/90 gg. fine mese", "rb", 3, 1, 30},
    };
    QStringList names;
    PaymentTermRecord t;
    // Walks the conditions in name order on index 1. Each name must fit 30 characters and each key
    // must be 4 characters.
    vmx::VmxBOF(G.cpag.handle, 1);
    while (vmx::VmxGet(G.cpag.handle, 1, vmx::Next, QString(), f, p, t) == 0) {
        names << t.paymentTermName;
        EXPECT_LE(t.paymentTermName.size(), 30);
        EXPECT_EQ(p.size(), 4);
    }
    // Exactly the nine conditions of the table, with none beyond them.
    EXPECT_EQ(names.size(), int(std::size(terms)));
    for (const auto& w : terms) {
        SCOPED_TRACE(w.name);
        ASSERT_EQ(vmx::VmxGet(G.cpag.handle, 1, vmx::Find, QString::fromUtf8(w.name), f, p, t), 0);
        // In the table the "fine mese" conditions have kind "rb" and dueDayRule 30, and the others
        // have "rd" and 0. The days in each name set firstDueMonths: 30 gg gives 1 and 90 gg gives
        // 3. The 30/60/90 conditions have 3 instalments.
        EXPECT_EQ(t.paymentKind, QLatin1String(w.kind));
        EXPECT_EQ(t.instalmentCount, w.instalments);
        EXPECT_EQ(t.firstDueMonths, w.firstDueMonths);
        EXPECT_EQ(t.dueDayRule, w.dueDay);
        EXPECT_EQ(t.augustRule, 0);
        EXPECT_EQ(t.skipAugust, 0);
    }
}

// The tests state their own codes and conditions on an emptied table.
TEST(Installer, TestDataEmptiesTheTablesUnlessAskedForThemAsShipped) {
    // Without the second argument all 25 rate slots are still there, each with an empty code, and
    // the conditions hold only key "0001".
    testsupport::TestData data(false);
    OpenVatCodesArchive();
    QString f, p;
    VatCodeRecord r;
    int slotCount = 0;
    vmx::VmxBOF(G.civa.handle, 0);
    while (vmx::VmxGet(G.civa.handle, 0, vmx::Next, QString(), f, p, r) == 0) {
        ++slotCount;
        EXPECT_TRUE(r.vatCode.isEmpty()) << p.toStdString();
    }
    EXPECT_EQ(slotCount, 25);
    OpenPaymentTermsArchive();
    PaymentTermRecord t;
    QStringList keys;
    vmx::VmxBOF(G.cpag.handle, 0);
    while (vmx::VmxGet(G.cpag.handle, 0, vmx::Next, QString(), f, p, t) == 0) keys << p;
    EXPECT_EQ(keys, QStringList{QStringLiteral("0001")});
}

TEST(Installer, LeavesExistingArchivesAloneAndReportsBadFiles) {
    testsupport::TestData data(false);
    OpenPaymentTermsArchive();
    // The new record starts from rb so its other fields are set, then takes a new name and is
    // added under "0002".
    G.cpag.wb = G.cpag.rb;
    G.cpag.wb.paymentTermName = QStringLiteral("Bonifico 30 gg");
    ASSERT_EQ(vmx::VmxPut(G.cpag.handle, "0002", G.cpag.wb, vmx::Add), 0);
    ClosePaymentTermsArchive();
    // Installing over existing archives reports no error. The record added at "0002" is still
    // found afterwards, so that archive was not built again.
    EXPECT_TRUE(InstallArchives(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR), G.DataPath).isEmpty());
    OpenPaymentTermsArchive();
    QString f, p;
    EXPECT_EQ(vmx::VmxGet(G.cpag.handle, 0, vmx::Find, "0002", f, p, G.cpag.rb), 0);

    QTemporaryDir bad;
    QFile file(bad.filePath("zz.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A text file naming archive zz with a two-entry layout, and a record that sets field 5.
    file.write("archive=zz\nkeylength=2\nlayout=$,#\n[01]\n5=fuori tracciato\n");
    file.close();
    const QStringList errors = InstallArchives(bad.path(), G.DataPath);
    // The bad file gives exactly one error, and no archive zz is left in the data folder.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(vmx::archiveExists(G.DataPath + QStringLiteral("zz"))) << "no half-made archive";
}

}  // namespace
