// A document that turns its paper between pages prints each page the way it
// is laid out, on the machine's printer path (here written to a file).

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TEST(PrintOrientation, EachPageKeepsItsOwnOrientation) {
    QTemporaryDir dir;
    platform::PrintJob job;
    job.title = QStringLiteral("Prova");
    job.pageCount = 3;
    job.settings.outputFile = dir.filePath(QStringLiteral("out.pdf"));
    const bool landscape[] = {false, true, false};
    job.landscape = landscape[0];
    job.pageLandscape = [&](int i) { return landscape[i]; };
    job.paintPage = [](QPainter& p, int i) { p.drawText(100, 100, QStringLiteral("Pagina %1").arg(i + 1)); };
    ASSERT_TRUE(platform::current().printDocument(job));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("3"), job.settings.outputFile});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo gives each page's size in points: A4 is 595 x 842.
    for (int page = 1; page <= 3; ++page) {
        const QRegularExpression re(QStringLiteral("Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+)").arg(page));
        const QRegularExpressionMatch m = re.match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        const bool wide = m.captured(1).toDouble() > m.captured(2).toDouble();
        EXPECT_EQ(wide, landscape[page - 1]) << "page " << page;
    }
}

}  // namespace
