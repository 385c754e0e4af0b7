#pragma once
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>

// A keyed reader of backup files. Reading a plain file yields its
// enciphered form; reading an enciphered file yields its plain form, or
// nothing at all when the key is wrong or the file was damaged.
//
// Enciphered layout (version 1):
//   "VNTRENC" | version 0x01 | cipher id (0x01 AES-256-GCM) | reserved 0x00
//   | 32-byte random per-file salt
//   then chunks of 256 KiB of ciphertext (the last one shorter, possibly
//   empty), each followed by its 16-byte tag.
// The cipher key of a file is HKDF-SHA256 of the key material and the
// file's salt. The key material is PBKDF2-HMAC-SHA256 of the caller's key:
// a key made by stretchKey() carries it (stretched with a salt of the
// caller's, such as a backup folder's own), any other key is stretched with
// a fixed salt; either is computed once per key and salt in a process. Chunk nonces count up and mark the
// last chunk, and every chunk authenticates the header, so reordered,
// truncated or extended files are refused like altered bytes.
//
// The object is a sequential QIODevice, so large files stream through it
// chunk by chunk; readAll() returns all or nothing. Opened write-only it
// enciphers what is written to it straight into the file (no plain byte
// reaches the disk); commit() writes the last chunk, starts the disk's
// writeback of a file of 1 MiB or more (it does not wait: whoever wrote a
// run of files syncs once at its end) and tells whether the whole file made
// it, and a file closed without commit() is removed.
class EncryptedFile : public QIODevice
{
    Q_OBJECT
public:
    // The second argument of setPassword.
    enum Direction {
        AutoDirection = -1, // decipher enciphered files, encipher the others
        EncipherOnly = 0,   // always encipher (the file is plain)
        DecipherOnly = 1,   // only decipher; a plain file does not open
    };

    explicit EncryptedFile(const QString &path, QObject *parent = nullptr);
    ~EncryptedFile() override;

    void setPassword(const QByteArray &key, int direction);
    QString fileName() const;

    // ReadOnly: fails for a missing or unreadable file, an empty key, and,
    // when deciphering, for a wrong key or a damaged first chunk.
    // WriteOnly: creates (truncates) the file and enciphers what is written;
    // not with DecipherOnly.
    bool open(OpenMode mode) override;
    // Reading: ends the read. Writing: drops the file unless committed.
    void close() override;
    // Writing only: enciphers the last bytes, flushes and closes the file;
    // true when every byte reached it. On false the file is removed.
    bool commit();
    bool isSequential() const override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

    // The whole transformed content; empty when the file did not open or
    // any part of it failed to decipher.
    QByteArray readAll();

    // True while open on an enciphered file (reading deciphers).
    bool isDeciphering() const;
    // True after a read failed (damaged, truncated or forged data) or a
    // write failed; kept after close() until the next open().
    bool hasFailed() const;

    // Bytes of the enciphered form of `plainSize` plain bytes.
    static qint64 encipheredSize(qint64 plainSize);
    // A key whose material is PBKDF2 of `key` with `salt` (at least 16
    // bytes), to hand to setPassword; empty on failure.
    static QByteArray stretchKey(const QByteArray &key, const QByteArray &salt);
    static bool isStretchedKey(const QByteArray &key);
    // Whether `path` starts with the header of an enciphered file.
    static bool looksEnciphered(const QString &path);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    struct State;
    bool openForWriting(OpenMode mode);
    bool startCipher(State &state, const QByteArray &material);
    bool transformChunk(const unsigned char *in, int dataLen, bool last, unsigned char *out);
    bool writeChunk(bool last);
    bool fillBuffer();
    void fail(const QString &why);

    QFile m_file;
    QByteArray m_key;
    int m_direction = AutoDirection;
    bool m_failed = false;
    std::unique_ptr<State> m_state;
};
