#include "vantor/EncryptedFile.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstring>
#include <fcntl.h>

namespace {
constexpr char kMagic[7] = {'V', 'N', 'T', 'R', 'E', 'N', 'C'};
constexpr unsigned char kVersion = 1;
constexpr unsigned char kCipherAes256Gcm = 1;
constexpr int kSaltSize = 32;
constexpr int kHeaderSize = int(sizeof(kMagic)) + 3 + kSaltSize;
constexpr int kChunkSize = 256 * 1024;
constexpr int kTagSize = 16;
constexpr int kNonceSize = 12;
constexpr int kKeySize = 32;
// Files of at least this many full chunks (1 MiB) start their writeback at
// once.
constexpr quint32 kWritebackChunks = 4;
// A large file's writeback is started every so many bytes written, so the
// disk works from its first megabytes on.
constexpr qint64 kWritebackRunBytes = qint64(8) << 20;
constexpr int kPbkdf2Iterations = 310000;
const char kPbkdf2Salt[] = "vantor.EncryptedFile.key.v1";
const char kHkdfInfo[] = "vantor.EncryptedFile.chunks.v1";

QMutex &cacheMutex()
{
    static QMutex m;
    return m;
}

QHash<QByteArray, QByteArray> &materialCache()
{
    static QHash<QByteArray, QByteArray> cache;
    return cache;
}

const char kStretchedMagic[8] = {'V', 'N', 'T', 'R', 'K', 'E', 'Y', '\x01'};

// PBKDF2 of `key` with `salt`; computed once per key and salt in this
// process.
QByteArray stretch(const QByteArray &key, const QByteArray &salt)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(key.size()));
    hash.addData(key);
    hash.addData(salt);
    const QByteArray id = hash.result();
    {
        QMutexLocker lock(&cacheMutex());
        auto it = materialCache().constFind(id);
        if (it != materialCache().constEnd())
            return it.value();
    }
    // Stretched outside the lock, so two keys stretch side by side.
    QByteArray out(kKeySize, '\0');
    if (PKCS5_PBKDF2_HMAC(key.constData(), key.size(), reinterpret_cast<const unsigned char *>(salt.constData()),
                          salt.size(), kPbkdf2Iterations, EVP_sha256(), kKeySize,
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        return QByteArray();
    QMutexLocker lock(&cacheMutex());
    materialCache().insert(id, out);
    return out;
}

// The key material of the caller's key: a stretched key carries it; any
// other key is stretched with the fixed salt.
QByteArray keyMaterial(const QByteArray &key)
{
    if (EncryptedFile::isStretchedKey(key))
        return key.mid(int(sizeof(kStretchedMagic)));
    return stretch(key, QByteArray(kPbkdf2Salt, int(sizeof(kPbkdf2Salt) - 1)));
}

// The HKDF and AES-256-GCM implementations, fetched once per process (a
// fetch per file costs more than a small file's ciphering); kept until exit.
EVP_KDF *hkdf()
{
    static EVP_KDF *const kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    return kdf;
}

EVP_CIPHER *aes256Gcm()
{
    static EVP_CIPHER *const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    return cipher;
}

// The cipher key of one file: HKDF-SHA256 of the key material and the salt.
QByteArray fileKey(const QByteArray &material, const QByteArray &salt)
{
    QByteArray out(kKeySize, '\0');
    EVP_KDF *kdf = hkdf();
    if (!kdf)
        return QByteArray();
    EVP_KDF_CTX *kctx = EVP_KDF_CTX_new(kdf);
    if (!kctx)
        return QByteArray();
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<char *>(material.constData()),
                                          size_t(material.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char *>(salt.constData()),
                                          size_t(salt.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char *>(kHkdfInfo), sizeof(kHkdfInfo) - 1),
        OSSL_PARAM_construct_end(),
    };
    const bool ok = EVP_KDF_derive(kctx, reinterpret_cast<unsigned char *>(out.data()), kKeySize, params) == 1;
    EVP_KDF_CTX_free(kctx);
    return ok ? out : QByteArray();
}

void chunkNonce(unsigned char *nonce, quint32 index, bool last)
{
    std::memset(nonce, 0, kNonceSize);
    nonce[7] = (index >> 24) & 0xff;
    nonce[8] = (index >> 16) & 0xff;
    nonce[9] = (index >> 8) & 0xff;
    nonce[10] = index & 0xff;
    nonce[11] = last ? 1 : 0;
}

// Reads up to `size` bytes; fewer only at the end of the file; -1 on error.
qint64 readFully(QFile &file, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(data + done, size - done);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

bool hasMagic(const QByteArray &header)
{
    return header.size() >= int(sizeof(kMagic)) && std::memcmp(header.constData(), kMagic, sizeof(kMagic)) == 0;
}
} // namespace

struct EncryptedFile::State
{
    bool deciphering = false;
    bool writing = false;
    bool failed = false;
    bool lastDone = false;
    quint32 chunk = 0;
    qint64 written = 0;        // bytes of the file written so far
    qint64 writebackFrom = 0;  // the first of them whose writeback is not started
    QByteArray header;
    QByteArray key;
    QByteArray buffer;
    int bufferPos = 0;
    QByteArray io;
    EVP_CIPHER_CTX *ctx = nullptr;

    ~State()
    {
        if (ctx)
            EVP_CIPHER_CTX_free(ctx);
        if (!key.isEmpty())
            OPENSSL_cleanse(key.data(), size_t(key.size()));
    }
};

EncryptedFile::EncryptedFile(const QString &path, QObject *parent)
    : QIODevice(parent)
    , m_file(path)
{
}

EncryptedFile::~EncryptedFile() { close(); }

void EncryptedFile::setPassword(const QByteArray &key, int direction)
{
    m_key = key;
    m_direction = direction;
}

QString EncryptedFile::fileName() const { return m_file.fileName(); }

bool EncryptedFile::isSequential() const { return true; }

bool EncryptedFile::isDeciphering() const { return m_state && m_state->deciphering; }

bool EncryptedFile::hasFailed() const { return m_failed; }

qint64 EncryptedFile::encipheredSize(qint64 plainSize)
{
    const qint64 chunks = plainSize / kChunkSize + 1 - ((plainSize > 0 && plainSize % kChunkSize == 0) ? 1 : 0);
    return kHeaderSize + plainSize + chunks * kTagSize;
}

QByteArray EncryptedFile::stretchKey(const QByteArray &key, const QByteArray &salt)
{
    if (key.isEmpty() || salt.size() < 16)
        return QByteArray();
    const QByteArray material = stretch(key, salt);
    if (material.isEmpty())
        return QByteArray();
    return QByteArray(kStretchedMagic, int(sizeof(kStretchedMagic))) + material;
}

bool EncryptedFile::isStretchedKey(const QByteArray &key)
{
    return key.size() == int(sizeof(kStretchedMagic)) + kKeySize
        && std::memcmp(key.constData(), kStretchedMagic, sizeof(kStretchedMagic)) == 0;
}

bool EncryptedFile::looksEnciphered(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(kHeaderSize);
    return head.size() == kHeaderSize && hasMagic(head);
}

namespace {
// A new header: magic, version, cipher id, reserved byte and a fresh salt.
bool newHeader(QByteArray &header)
{
    QByteArray salt(kSaltSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltSize) != 1)
        return false;
    header = QByteArray(kMagic, sizeof(kMagic));
    header.append(char(kVersion)).append(char(kCipherAes256Gcm)).append('\0').append(salt);
    return true;
}
} // namespace

bool EncryptedFile::startCipher(State &state, const QByteArray &material)
{
    state.key = fileKey(material, state.header.mid(kHeaderSize - kSaltSize));
    state.ctx = EVP_CIPHER_CTX_new();
    const auto *key = reinterpret_cast<const unsigned char *>(state.key.constData());
    const EVP_CIPHER *cipher = aes256Gcm();
    return !state.key.isEmpty() && state.ctx && cipher
        && (state.deciphering ? EVP_DecryptInit_ex(state.ctx, cipher, nullptr, key, nullptr)
                              : EVP_EncryptInit_ex(state.ctx, cipher, nullptr, key, nullptr))
        == 1;
}

bool EncryptedFile::open(OpenMode mode)
{
    m_failed = false;
    if (isOpen() || m_key.isEmpty() || ((mode & ReadOnly) && (mode & WriteOnly)) || !(mode & ReadWrite)) {
        setErrorString(QStringLiteral("EncryptedFile opens once, read-only or write-only, with a key"));
        return false;
    }
    if (mode & WriteOnly)
        return openForWriting(mode);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        setErrorString(m_file.errorString());
        return false;
    }
    auto state = std::make_unique<State>();
    QByteArray head(kHeaderSize, '\0');
    const qint64 got = readFully(m_file, head.data(), kHeaderSize);
    head.resize(int(qMax<qint64>(got, 0)));
    const bool enciphered = hasMagic(head);
    const QByteArray material = keyMaterial(m_key);
    bool ok = !material.isEmpty() && got >= 0;
    if (ok && enciphered && m_direction != EncipherOnly) {
        state->deciphering = true;
        ok = head.size() == kHeaderSize && quint8(head.at(7)) == kVersion && quint8(head.at(8)) == kCipherAes256Gcm;
        state->header = head;
    } else if (ok && m_direction != DecipherOnly) {
        // Enciphering: start over from the first byte with a new salt.
        ok = m_file.seek(0) && newHeader(state->header);
    } else {
        ok = false;
    }
    ok = ok && startCipher(*state, material);
    if (!ok) {
        m_file.close();
        setErrorString(QStringLiteral("not a readable file for this key"));
        return false;
    }
    // Reserved once: the chunks reuse these buffers (resize(0) keeps a
    // reserved capacity), so no chunk costs an allocation.
    state->buffer.reserve(kHeaderSize + kChunkSize + kTagSize);
    state->io.reserve(kHeaderSize + kChunkSize + kTagSize);
    m_state = std::move(state);
    QIODevice::open(ReadOnly | Unbuffered);
    // The first chunk is checked at once, so a wrong key fails here.
    if (!fillBuffer()) {
        const QString why = errorString();
        close();
        setErrorString(why);
        return false;
    }
    return true;
}

bool EncryptedFile::openForWriting(OpenMode mode)
{
    if (m_direction == DecipherOnly) {
        setErrorString(QStringLiteral("a deciphering EncryptedFile cannot write"));
        return false;
    }
    auto state = std::make_unique<State>();
    state->writing = true;
    const QByteArray material = keyMaterial(m_key);
    if (material.isEmpty() || !newHeader(state->header) || !startCipher(*state, material)) {
        setErrorString(QStringLiteral("cipher failure"));
        return false;
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        setErrorString(m_file.errorString());
        return false;
    }
    // The buffers grow with what is written (a small file stays small);
    // once a chunk large, they keep their size for the next chunks.
    m_state = std::move(state);
    QIODevice::open(WriteOnly | Unbuffered | (mode & Text));
    return true;
}

// Enciphers the pending plain bytes as the next chunk and writes it.
bool EncryptedFile::writeChunk(bool last)
{
    State &s = *m_state;
    const int dataLen = s.buffer.size();
    const int outOffset = s.chunk == 0 ? kHeaderSize : 0;
    s.io.resize(outOffset + dataLen + kTagSize);
    if (outOffset)
        std::memcpy(s.io.data(), s.header.constData(), kHeaderSize);
    if (!last && s.chunk == 0xffffffffu) {
        fail(QStringLiteral("file too large"));
        return false;
    }
    if (!transformChunk(reinterpret_cast<const unsigned char *>(s.buffer.constData()), dataLen, last,
                        reinterpret_cast<unsigned char *>(s.io.data()) + outOffset)) {
        fail(QStringLiteral("cipher failure"));
        return false;
    }
    if (m_file.write(s.io.constData(), s.io.size()) != s.io.size()) {
        fail(m_file.errorString());
        return false;
    }
    s.written += s.io.size();
    if (!last && s.written - s.writebackFrom >= kWritebackRunBytes) {
        ::sync_file_range(m_file.handle(), s.writebackFrom, s.written - s.writebackFrom, SYNC_FILE_RANGE_WRITE);
        s.writebackFrom = s.written;
    }
    s.chunk++;
    // A file of more than one chunk keeps its buffers for the next ones
    // (resize(0) keeps a reserved capacity).
    if (!last && s.buffer.capacity() < kChunkSize) {
        s.buffer.reserve(kChunkSize);
        s.io.reserve(kHeaderSize + kChunkSize + kTagSize);
    }
    s.buffer.resize(0);
    return true;
}

bool EncryptedFile::commit()
{
    if (!m_state || !m_state->writing || !isOpen())
        return false;
    const quint32 chunks = m_state->chunk;
    const bool ok = !m_state->failed && writeChunk(true) && m_file.flush();
    // A large file goes to the disk while the next one is enciphered; small
    // ones are left to the kernel, which writes many of them together (a
    // writeback started per small file costs more than its copy). The run
    // that wrote them syncs once at its end.
    if (ok && chunks >= kWritebackChunks)
        ::sync_file_range(m_file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    m_file.close();
    // A close that could not write the last bytes leaves the error here.
    const bool closed = ok && m_file.error() == QFileDevice::NoError;
    if (!closed) {
        if (!m_state->failed)
            fail(m_file.errorString());
        m_file.remove();
    }
    QIODevice::close();
    m_state.reset();
    return closed;
}

void EncryptedFile::close()
{
    // A file being written that was not committed is not kept.
    const bool discard = m_state && m_state->writing;
    if (isOpen())
        QIODevice::close();
    m_file.close();
    if (discard)
        m_file.remove();
    m_state.reset();
}

void EncryptedFile::fail(const QString &why)
{
    m_failed = true;
    m_state->failed = true;
    m_state->buffer.clear();
    m_state->bufferPos = 0;
    setErrorString(why);
}

// Deciphers `dataLen` bytes of ciphertext followed by their tag, or
// enciphers `dataLen` plain bytes and appends the tag, as chunk number
// `s.chunk`; `out` has room for the result.
bool EncryptedFile::transformChunk(const unsigned char *in, int dataLen, bool last, unsigned char *out)
{
    State &s = *m_state;
    unsigned char nonce[kNonceSize];
    chunkNonce(nonce, s.chunk, last);
    const auto *aad = reinterpret_cast<const unsigned char *>(s.header.constData());
    int len = 0;
    int fin = 0;
    if (s.deciphering)
        return EVP_DecryptInit_ex(s.ctx, nullptr, nullptr, nullptr, nonce) == 1
            && EVP_DecryptUpdate(s.ctx, nullptr, &len, aad, kHeaderSize) == 1
            && EVP_DecryptUpdate(s.ctx, out, &len, in, dataLen) == 1
            && EVP_CIPHER_CTX_ctrl(s.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, const_cast<unsigned char *>(in + dataLen))
            == 1
            && EVP_DecryptFinal_ex(s.ctx, out + len, &fin) == 1;
    return EVP_EncryptInit_ex(s.ctx, nullptr, nullptr, nullptr, nonce) == 1
        && EVP_EncryptUpdate(s.ctx, nullptr, &len, aad, kHeaderSize) == 1
        && EVP_EncryptUpdate(s.ctx, out, &len, in, dataLen) == 1 && EVP_EncryptFinal_ex(s.ctx, out + len, &fin) == 1
        && EVP_CIPHER_CTX_ctrl(s.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, out + dataLen) == 1;
}

// Transforms the next chunk into the buffer; false on failure or at the end.
bool EncryptedFile::fillBuffer()
{
    State &s = *m_state;
    if (s.failed || s.lastDone)
        return false;
    s.buffer.resize(0);
    s.bufferPos = 0;
    const int want = s.deciphering ? kChunkSize + kTagSize : kChunkSize;
    s.io.resize(want);
    const qint64 got = readFully(m_file, s.io.data(), want);
    if (got < 0) {
        fail(m_file.errorString());
        return false;
    }
    const bool last = got < want || m_file.atEnd();
    if (!last && s.chunk == 0xffffffffu) {
        fail(QStringLiteral("file too large"));
        return false;
    }
    if (s.deciphering && got < kTagSize) {
        fail(QStringLiteral("enciphered file is truncated"));
        return false;
    }
    const int dataLen = int(s.deciphering ? got - kTagSize : got);
    const int outOffset = (!s.deciphering && s.chunk == 0) ? kHeaderSize : 0;
    s.buffer.resize(outOffset + dataLen + (s.deciphering ? 0 : kTagSize));
    if (outOffset)
        std::memcpy(s.buffer.data(), s.header.constData(), kHeaderSize);
    if (!transformChunk(reinterpret_cast<const unsigned char *>(s.io.constData()), dataLen, last,
                        reinterpret_cast<unsigned char *>(s.buffer.data()) + outOffset)) {
        fail(s.deciphering ? QStringLiteral("wrong key or damaged file") : QStringLiteral("cipher failure"));
        return false;
    }
    s.chunk++;
    s.lastDone = last;
    return true;
}

qint64 EncryptedFile::readData(char *data, qint64 maxSize)
{
    if (!m_state || m_state->failed)
        return -1;
    State &s = *m_state;
    qint64 done = 0;
    while (done < maxSize) {
        if (s.bufferPos >= s.buffer.size()) {
            if (s.lastDone)
                break;
            if (!fillBuffer())
                return done > 0 ? done : -1;
            continue;
        }
        const qint64 n = qMin<qint64>(maxSize - done, s.buffer.size() - s.bufferPos);
        std::memcpy(data + done, s.buffer.constData() + s.bufferPos, size_t(n));
        s.bufferPos += int(n);
        done += n;
    }
    return done;
}

qint64 EncryptedFile::writeData(const char *data, qint64 size)
{
    if (!m_state || !m_state->writing || m_state->failed)
        return -1;
    State &s = *m_state;
    qint64 done = 0;
    while (done < size) {
        // A full chunk goes out only once more bytes follow: the last chunk
        // is written by commit().
        if (s.buffer.size() == kChunkSize && !writeChunk(false))
            return -1;
        const int n = int(qMin<qint64>(size - done, kChunkSize - s.buffer.size()));
        s.buffer.append(data + done, n);
        done += n;
    }
    return done;
}

bool EncryptedFile::atEnd() const
{
    return !m_state || m_state->failed || (m_state->lastDone && m_state->bufferPos >= m_state->buffer.size());
}

qint64 EncryptedFile::bytesAvailable() const
{
    const qint64 buffered = m_state ? m_state->buffer.size() - m_state->bufferPos : 0;
    return buffered + QIODevice::bytesAvailable();
}

QByteArray EncryptedFile::readAll()
{
    QByteArray all;
    if (!isOpen() || !m_state)
        return all;
    qint64 expected = m_file.size();
    if (!m_state->deciphering)
        expected = encipheredSize(expected);
    all.reserve(int(qMin<qint64>(expected + 16, 1 << 30)));
    char block[64 * 1024];
    for (;;) {
        const qint64 n = read(block, sizeof(block));
        if (n < 0 || m_state->failed)
            return QByteArray();
        if (n == 0)
            break;
        all.append(block, int(n));
    }
    if (!m_state->lastDone)
        return QByteArray();
    return all;
}
