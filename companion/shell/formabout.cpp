/*
 * Builds the dialog in code, without a form: a logo, a rich text label and an OK button in one
 * column. The text is set first, because the logo is then scaled to the width that text needs.
 */
#include "formabout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

FormAbout::FormAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr("About"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to the layout's size hint: it grows with the text and logo set further down,
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    lblAbout = new QLabel(this);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    lblAbout->setOpenExternalLinks(true);
    lblAbout->setTextFormat(Qt::RichText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(logo);
    layout->addWidget(lblAbout);
    layout->addWidget(buttons);

    // The inner arg() calls fill the build line first; the finished line then replaces the single
    // %1 of the page.
    lblAbout->setText(
        QStringLiteral("<h2>Korvan Models s.r.o.</h2>"
                       "<h3>Korvan Studio <i>V 1.2.3</i></h3>"
                       "<p>Korvan Models s.r.o., Letecka 12, 612 00 Brno, Czech Republic</p>"
                       "<table cellspacing=\"0\">"
                       "<tr><td>Tel.:</td><td style=\"padding-left:2ex\">+420 500 000 100, +420 500 000 101</td></tr>"
                       "<tr><td></td><td></td></tr>"
                       "<tr><td>E-mail:</td><td style=\"padding-left:2ex\"><a href=\"mailto:info@korvan-models.com\">info@korvan-models.com</a></td></tr>"
                       "<tr><td>Web:</td><td style=\"padding-left:2ex\"><a href=\"https://www.korvan-models.com\">www.korvan-models.com</a></td></tr>"
                       "</table>"
                       "<p>%1</p>")
            .arg(tr("Built with Qt %1 by %2 on %3")
                     .arg(QLatin1String(QT_VERSION_STR), QStringLiteral("GCC " __VERSION__), QLatin1String(__DATE__))));
    const QPixmap picture(QStringLiteral(":/Icons/Program/Resources/logo.png"));
    // If the picture cannot be loaded, the logo label stays empty, and the division by its width
    // below is never reached.
    if (!picture.isNull()) {
        // Makes the logo 1.2 times as wide as the text's minimum. The cast keeps the whole
        // expression in floating point: text 300 wide and a picture 600 wide give 300 / 600 * 6 /
        // 5 = 0.6, so a logo 360 wide.
        const double factor = double(lblAbout->minimumSizeHint().width()) / picture.width() * 6 / 5;
        logo->setPixmap(picture.scaled(picture.size() * factor, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}
