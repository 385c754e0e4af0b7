#include "review/ImageDecodeJob.h"

#include "gendra/Utils.h"

#include <QBuffer>
#include <QImageReader>
#include <QRunnable>
#include <QThreadPool>

#include <memory>

qint64 ImageDecodeJob::pixelsOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    const QSize size = QImageReader(&buffer).size();
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

void ImageDecodeJob::start(QObject *receiver, const QByteArray &bytes, const QSize &box,
                           std::function<void(const QImage &)> done)
{
    // The pool thread holds the job until it has answered.
    auto job = std::shared_ptr<ImageDecodeJob>(new ImageDecodeJob, [](ImageDecodeJob *j) { j->deleteLater(); });
    connect(job.get(), &ImageDecodeJob::decoded, receiver, std::move(done));
    QThreadPool::globalInstance()->start(
        QRunnable::create([job, bytes, box] { emit job->decoded(Utils::imageFittedData(bytes, box)); }));
}
