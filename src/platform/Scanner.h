#pragma once
// The machine's scanners, through SANE: the names of the sources and one page
// acquired from one of them, as the platform's scanner seam answers them.

#include <QString>
#include <QStringList>

class QImage;

namespace platform {

QStringList SaneSources();
// 0 with the page in `page`; a positive value when the source reported a
// failure during the scan; a negative one when it could not be opened.
int SaneAcquirePage(const QString& source, QImage& page);

}  // namespace platform
