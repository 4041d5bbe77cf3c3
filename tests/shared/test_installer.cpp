// The installer: the installation archives made from the text files, with
// their content, and never made again over an archive that exists.

#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(Installer, MakesTheInstallationArchivesWithTheirContent) {
    testsupport::TestData data(false);
    for (const char* code : {"civa", "cpag", "param", "parnot", "nn", "modulo", "modulo2", "modulo2c", "modulo2r"})
        EXPECT_TRUE(vmx::archiveExists(ArchiveName(QLatin1String(code)))) << code;

    OpenVatCodesArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    QStringList keys;
    QString f, p;
    vmx::VmxBOF(G.civa.handle, 0);
    while (vmx::VmxGet(G.civa.handle, 0, vmx::Next, QString(), f, p, G.civa.rb) == 0) keys << p;
    EXPECT_EQ(keys.size(), 25);
    EXPECT_EQ(keys.first(), "0");
    EXPECT_EQ(keys.last(), "24");

    OpenPaymentTermsArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    EXPECT_EQ(vmx::VmxGet(G.cpag.handle, 1, vmx::Find, "Rimessa diretta a vista", f, p, G.cpag.rb), 0);
    EXPECT_EQ(p, "0001");

    OpenParametersArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    EXPECT_EQ(vmx::VmxGet(G.param.handle, 0, vmx::Find, "1", f, p, G.param.rb), 0);
    EXPECT_EQ(G.param.rb.parametersSaved, 0) << "left for the start-up to initialise";
}

TEST(Installer, LeavesExistingArchivesAloneAndReportsBadFiles) {
    testsupport::TestData data(false);
    OpenPaymentTermsArchive();
    G.cpag.wb = G.cpag.rb;
    G.cpag.wb.paymentTermName = QStringLiteral("Bonifico 30 gg");
    ASSERT_EQ(vmx::VmxPut(G.cpag.handle, "0002", G.cpag.wb, vmx::Add), 0);
    ClosePaymentTermsArchive();
    EXPECT_TRUE(InstallArchives(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR), G.DataPath).isEmpty());
    OpenPaymentTermsArchive();
    QString f, p;
    EXPECT_EQ(vmx::VmxGet(G.cpag.handle, 0, vmx::Find, "0002", f, p, G.cpag.rb), 0);

    QTemporaryDir bad;
    QFile file(bad.filePath("zz.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("archive=zz\nkeylength=2\nlayout=$,#\n[01]\n5=fuori tracciato\n");
    file.close();
    const QStringList errors = InstallArchives(bad.path(), G.DataPath);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(vmx::archiveExists(G.DataPath + QStringLiteral("zz"))) << "no half-made archive";
}

}  // namespace
