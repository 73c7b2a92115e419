// The alarm sounds shipped in the program's sound folder.
#include "LxDir.h"
#include "QSystem.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QtTest>

namespace {

// Checks a RIFF/WAVE file the way a player reads it: uncompressed PCM with at least one
// frame, every chunk inside the file. An empty result means the file is playable.
QString WavProblem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened");
    const QByteArray bytes = file.readAll();
    // The header takes 12 bytes: "RIFF", a four-byte length and "WAVE" at offset 8. The length
    // itself is not compared with the file size.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return QStringLiteral("no RIFF/WAVE header");
    // Neither reader checks bounds; callers must first know that the two or four bytes lie inside
    // the file.
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    int blockAlign = 0;
    qint64 at = 12;
    // A chunk starts with a four-byte name and a four-byte size, so fewer than 8 remaining bytes
    // end the walk.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(int(at), 4);
        // Held in 64 bits, so adding a size near 4 GiB to the offset cannot overflow before it is
        // compared with the file length.
        const qint64 size = u32(int(at + 4));
        const qint64 body = at + 8;
        if (body + size > bytes.size())
            return QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
        if (id == "fmt ") {
            // The fields read below reach 14 bytes into the body, so 16 covers them.
            if (size < 16)
                return QStringLiteral("format chunk too short");
            if (u16(int(body)) != 1)
                return QStringLiteral("not PCM");
            if (u16(int(body + 2)) == 0 || u32(int(body + 4)) == 0)
                return QStringLiteral("no channels or no sample rate");
            // Bytes per frame over all channels, for example 4 for 16-bit stereo.
            blockAlign = u16(int(body + 12));
            if (blockAlign == 0)
                return QStringLiteral("zero block size");
        } else if (id == "data") {
            // Still 0 means that no format chunk came before; returning here also keeps the
            // division below from dividing by zero.
            if (blockAlign == 0)
                return QStringLiteral("data before the format chunk");
            // Whole frames only: 3 bytes of data with a block size of 4 give 0.
            if (size / blockAlign == 0)
                return QStringLiteral("no frames");
            return QString();
        }
        // A chunk of 5 bytes whose body starts at 20 is followed by the next one at 20 + 5 + 1 =
        // 26.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return QStringLiteral("no data chunk");
}

QString SoundFolder()
{
    return LxDir::GetCurrentPath() + QStringLiteral("/Sounds");
}

} // namespace

class tst_AlarmSounds : public QObject
{
    Q_OBJECT

private slots:
    // Makes one row for each .wav file found, so an added sound is checked without a change here.
    void shippedSoundIsPlayable_data()
    {
        QTest::addColumn<QString>("path");
        const QFileInfoList sounds =
            QDir(SoundFolder()).entryInfoList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
        for (const QFileInfo& sound : sounds)
            QTest::newRow(qPrintable(sound.fileName())) << sound.filePath();
    }

    void shippedSoundIsPlayable()
    {
        QFETCH(QString, path);
        const QString problem = WavProblem(path);
        QVERIFY2(problem.isEmpty(), qPrintable(path + QStringLiteral(": ") + problem));
    }

    void defaultSoundsAreShipped()
    {
        // Both sides are cleaned, so a trailing or doubled slash makes no difference.
        QCOMPARE(QDir::cleanPath(QGetSoundDirPath()), QDir::cleanPath(SoundFolder()));
        // A newly built record, so the names checked are the defaults and not those of a loaded
        // settings file.
        const SystemSettingsRecord defaults;
        QVERIFY(QFileInfo::exists(SoundFolder() + QStringLiteral("/alarm.wav")));
        QVERIFY(QFileInfo(SoundFolder() + QLatin1Char('/') + defaults.strGlobalWavPath).isFile());
        for (const QString& slotSound : defaults.strEventWavPath)
            QVERIFY2(QFileInfo(SoundFolder() + QLatin1Char('/') + slotSound).isFile(), qPrintable(slotSound));
    }
};

QTEST_GUILESS_MAIN(tst_AlarmSounds)
#include "tst_AlarmSounds.moc"
