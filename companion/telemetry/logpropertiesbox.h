// The "Log properties" group of the log dialogs: a name line and a description text.
#pragma once

class QGroupBox;
class QLineEdit;
class QTextEdit;
class QWidget;

QGroupBox* makeLogPropertiesBox(QWidget* parent, QLineEdit** name, QTextEdit** description);
