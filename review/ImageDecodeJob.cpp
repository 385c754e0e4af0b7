/*
 * Runs picture work on the global thread pool and brings the image back through the decoded()
 * signal. start() wraps its decoding as work for run(), which connects `done` before it queues the
 * work.
 */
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
    // One side is widened before multiplying: 50,000 x 50,000 is 2,500,000,000, too large for a
    // 32-bit int.
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

void ImageDecodeJob::start(QObject *receiver, const QByteArray &bytes, const QSize &box,
                           std::function<void(const QImage &)> done)
{
    run(
        receiver, [bytes, box] { return Utils::imageFittedData(bytes, box); }, std::move(done));
}

void ImageDecodeJob::run(QObject *receiver, std::function<QImage()> work, std::function<void(const QImage &)> done)
{
    // The pool thread holds the job until it has answered.
    auto job = std::shared_ptr<ImageDecodeJob>(new ImageDecodeJob, [](ImageDecodeJob *j) { j->deleteLater(); });
    // The signal is emitted on a pool thread, so this automatic connection queues `done` to the
    // receiver's thread.
    connect(job.get(), &ImageDecodeJob::decoded, receiver, std::move(done));
    QThreadPool::globalInstance()->start(
        QRunnable::create([job, work = std::move(work)] { emit job->decoded(work()); }));
}
