#pragma once
// The data-folder window: created at start and never shown. Its directory list names the
// working folder, whose full path the commands that open it (or its "ELDA" and "XML"
// folders) in the file manager use.
#include <QPointer>
#include <QWidget>

class QListWidget;

class TDatenForm : public QWidget {
public:
    explicit TDatenForm(QWidget* parent = nullptr);
    // the list of the folder's path, from the root down to the working folder
    QListWidget* DirectoryListBox1 = nullptr;
    // the full path of the working folder, without a trailing separator
    QString Directory() const { return directory_; }

private:
    QString directory_;
};

extern QPointer<TDatenForm> DatenForm;

// the working folder's full path as the data-folder window holds it (the process's current
// directory when the window does not exist)
QString Datenordner();
