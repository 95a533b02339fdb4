#include "firmwarethread.h"

#include "system/formload.h"
#include "ui/display.h"
#include "ui/formheader.h"
#include "ui/formmainpage.h"
#include "ui/formmanager.h"

struct MyThread::Backlight {
  Display display;
};

MyThread::MyThread() : display_(new Backlight) {}

MyThread::~MyThread() = default;

void MyThread::run() {
  manager_ = FormManager::instance(&display_->display);
  std::unique_ptr<FormHeader> header(new FormHeader());
  manager_->setHeader(header.get());
  manager_->addForm(new FormLoad(), true);
  manager_->addForm(new FormMainPage(), true);
  manager_->setHeader(nullptr);
}
