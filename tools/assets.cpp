// Writes Tocsin.wav (the alert), Saved.wav (the confirmation of a save) and tocsin.png into a folder, and,
// given a second folder, the icon at each size of the desktop's icon theme, laid out as the theme lays it out;
// given a third path, the icon as a Windows icon file, for the program's resources.
#include "platform/appicon.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtMath>
#include <cstdio>
#include <vector>

namespace {
constexpr int sampleRate = 22050;

struct Tone
{
    double start;     // seconds
    double length;    // seconds
    double frequency; // Hz
    double decay;     // per second
};

std::vector<qint16> render(const std::vector<Tone>& tones, double seconds)
{
    std::vector<double> mix(size_t(seconds * sampleRate), 0.0);
    for (const Tone& tone : tones) {
        const size_t first = size_t(tone.start * sampleRate);
        const size_t count = size_t(tone.length * sampleRate);
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / sampleRate;
            const double attack = qMin(1.0, t / 0.004);
            const double envelope = attack * qExp(-tone.decay * t);
            // A bell: the fundamental with its inharmonic partials.
            const double w = 2 * M_PI * tone.frequency * t;
            mix[first + i] += envelope * (0.6 * qSin(w) + 0.25 * qSin(2.76 * w) + 0.15 * qSin(5.40 * w));
        }
    }
    double peak = 1e-9;
    for (double v : mix)
        peak = qMax(peak, qAbs(v));
    std::vector<qint16> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = qint16(qRound(mix[i] / peak * 0.8 * 32767));
    return samples;
}

bool writeWave(const QString& path, const std::vector<qint16>& samples)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples.size() * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (qint16 s : samples)
        out << s;
    return out.status() == QDataStream::Ok;
}

bool writeThemeIcons(const QDir& theme)
{
    for (const int size : AppIcon::themeSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!theme.mkpath(folder) || !AppIcon::image(size).save(theme.filePath(folder + "/tocsin.png")))
            return false;
    }
    return true;
}
/** A Windows icon file: one entry for each size, each a PNG image, as Windows reads them since Vista. */
bool writeWindowsIcon(const QString& path)
{
    const QList<int> sizes{16, 24, 32, 48, 256};
    QList<QByteArray> images;
    for (int size : sizes) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!AppIcon::image(size).save(&png, "PNG"))
            return false;
        images << png.data();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(sizes.size());
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // Width and height 0 stand for 256; no palette, one plane, 32 bits a pixel.
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(images[i].size())
            << offset;
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images)
        out.writeRawData(image.constData(), int(image.size()));
    return out.status() == QDataStream::Ok;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: tocsin-assets FOLDER [THEME_FOLDER [WINDOWS_ICON]]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto alert = render({{0.0, 1.2, 880, 3.5}, {0.35, 1.2, 659.25, 3.5}, {0.7, 1.3, 880, 3.0}}, 2.0);
    const auto saved = render({{0.0, 0.18, 1046.5, 14}, {0.09, 0.25, 1568, 12}}, 0.35);
    const bool ok = writeWave(folder.filePath(QStringLiteral("Tocsin.wav")), alert) &&
                    writeWave(folder.filePath(QStringLiteral("Saved.wav")), saved) &&
                    AppIcon::image(256).save(folder.filePath(QStringLiteral("tocsin.png"))) &&
                    (argc < 3 || writeThemeIcons(QDir(QString::fromLocal8Bit(argv[2])))) &&
                    (argc < 4 || writeWindowsIcon(QString::fromLocal8Bit(argv[3])));
    return ok ? 0 : 1;
}
