// Renders the program's SVG icon to the PNG sizes of the hicolor icon theme, at build time:
//   render_icon ICON.svg OUTDIR NAME SIZE...
// writes OUTDIR/<size>x<size>/apps/NAME.png for each size.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

// Exits with 2 for a usage error (too few arguments or a size that is not a positive number) and 1
// for an unreadable SVG or a file that cannot be written.
int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fputs("usage: render_icon ICON.svg OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    // Each size is rendered and saved before the next is read, so a bad size later in the list
    // stops the run with the earlier PNGs already written.
    for (int i = 4; i < argc; ++i) {
        // toInt gives 0 for text that is not a whole number, so "48px" is refused below like "0"
        // or "-16".
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "render_icon: not a size: %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own scope, so painting has ended before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter, QRectF(0, 0, size, size));
        }
        // Example: OUTDIR icons and size 48 give icons/48x48/apps; both %2 take the size.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
