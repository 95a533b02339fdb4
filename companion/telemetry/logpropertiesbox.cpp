/*
 * Stacks a labelled one-line editor over a labelled plain-text editor in a new group box and hands
 * both editors back through the caller's pointers.
 */
#include "telemetry/logpropertiesbox.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

// Both out-pointers are written unchecked, so neither may be null. The editors are children of the
// group and are deleted with it.
QGroupBox* makeLogPropertiesBox(QWidget* parent, QLineEdit** name, QTextEdit** description) {
  // A free function has no tr() of its own, so the translation context is named here.
  auto* group = new QGroupBox(QCoreApplication::translate("DialogLoadLog", "Log properties"), parent);
  auto* layout = new QVBoxLayout(group);
  auto* nameLabel = new QLabel(QCoreApplication::translate("DialogLoadLog", "Name"), group);
  nameLabel->setObjectName(QStringLiteral("nameLabel"));
  *name = new QLineEdit(group);
  (*name)->setObjectName(QStringLiteral("name"));
  auto* descriptionLabel = new QLabel(QCoreApplication::translate("DialogLoadLog", "Description"), group);
  descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
  *description = new QTextEdit(group);
  (*description)->setObjectName(QStringLiteral("description"));
  (*description)->setAcceptRichText(false);
  layout->addWidget(nameLabel);
  layout->addWidget(*name);
  layout->addWidget(descriptionLabel);
  layout->addWidget(*description);
  return group;
}
