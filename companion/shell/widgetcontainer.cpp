/*
 * Builds and edits the workspace tree, in which a container shows one leaf under a header or
 * splits its area between child containers. addWidget pushes the present leaf down into a child
 * and puts a second child beside it; detachChildContainer undoes this by pulling the remaining
 * child's content up. save and load turn the tree into nested JSON objects and back, and copying,
 * pasting and the building of placeholders use the same form. When a node moves, the splitter's
 * name table and the node's parentContainer must both follow. The static Manager is the hub that
 * knows the registered leaves and the active one.
 */
#include "widgetcontainer.h"

#include "jsonutil.h"
#include "unknownleaf.h"
#include "widgetfactory.h"
#include "widgetmanager.h"

#include <QBuffer>
#include <QChildEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

WidgetManager* WidgetContainer::Manager = nullptr;
bool WidgetContainer::DeferSlowKinds = false;

namespace {
const QString kContainerName = QStringLiteral("Container");
}

KorvanWidgetSplitter::KorvanWidgetSplitter(QWidget* parent)
    : QSplitter(parent)
{
    // Keeps the user from dragging a handle until a child has no size left.
    setChildrenCollapsible(false);
}

void KorvanWidgetSplitter::addWidget(const QString& name, IStudioWidget* widget)
{
    QWidget* qwidget = widget->asQWidget();
    nodes.insert(qwidget, NamedWidget{name, widget});
    QSplitter::addWidget(qwidget);
}

IStudioWidget* KorvanWidgetSplitter::widget(int index) const
{
    QWidget* qwidget = QSplitter::widget(index);
    if (qwidget == nullptr)
        return nullptr;
    // A widget made with the splitter as its parent is counted by QSplitter at once but has no
    // entry until addWidget records it; until then the lookup gives null.
    auto it = nodes.constFind(qwidget);
    return it == nodes.constEnd() ? nullptr : it->widget;
}

QString KorvanWidgetSplitter::widgetName(int index) const
{
    QWidget* qwidget = QSplitter::widget(index);
    if (qwidget == nullptr)
        return QString();
    auto it = nodes.constFind(qwidget);
    return it == nodes.constEnd() ? QString() : it->name;
}

void KorvanWidgetSplitter::childEvent(QChildEvent* event)
{
    QSplitter::childEvent(event);
    // Covers both a child moved to another parent and one being destroyed. The child may be partly
    // destroyed by now, so its address serves only as a key.
    if (event->type() == QEvent::ChildRemoved)
        nodes.remove(event->child());
}

WidgetContainer::WidgetContainer(QWidget* parent)
    : QWidget(parent)
{
    buildLayout();
}

WidgetContainer::WidgetContainer(const QString& name, IStudioWidget* widget,
                                 WidgetContainer* parentContainer)
    : QWidget(parentContainer->asQWidget())
    , parentContainer(parentContainer)
{
    buildLayout();
    if (widget == nullptr) {
        createWidget(QStringLiteral("RSS"));
        return;
    }
    // A container moved under this one must point back to it, since removing and undocking go
    // through parentContainer.
    if (auto* container = dynamic_cast<WidgetContainer*>(widget))
        container->parentContainer = this;
    splitter->addWidget(name, widget);
}

void WidgetContainer::buildLayout()
{
    // Every change of the active leaf repaints the containers, so the old one loses its focus look
    // and the new one gains it. A container built while Manager is null does not get this
    // connection.
    if (Manager != nullptr)
        connect(Manager, &WidgetManager::focusUpdateRequest, this, qOverload<>(&QWidget::update));

    menuButton = new QPushButton(tr("Menu"), this);
    menuButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(menuButton, &QPushButton::clicked, this, &WidgetContainer::buttonPressed);

    splitter = new KorvanWidgetSplitter(this);

    label = new QLabel(this);
    outerLayout = new QVBoxLayout(this);
    headerLayout = new QHBoxLayout();
    headerLayout->addWidget(label);
    headerLayout->addWidget(menuButton);
    outerLayout->addLayout(headerLayout);
    outerLayout->addWidget(splitter);

    setHeaderVisible(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString WidgetContainer::getLabelText() const
{
    return label->text();
}

bool WidgetContainer::isHeaderVisible() const
{
    // isHidden reads the button's own flag, so the answer is right even before the window is
    // shown, when isVisible would still be false.
    return !menuButton->isHidden();
}

void WidgetContainer::setHeaderVisible(bool visible)
{
    menuButton->setVisible(visible);
    label->setVisible(visible);
    const int margin = visible ? 5 : 0;
    headerLayout->setContentsMargins(margin, margin, margin, margin);
    // A margin of -1 gives the side back to the style's default; a split container uses 0 so that
    // nested levels add no borders.
    if (visible)
        outerLayout->setContentsMargins(-1, -1, -1, -1);
    else
        outerLayout->setContentsMargins(0, 0, 0, 0);
}

void WidgetContainer::removeAllItems()
{
    // Two steps: out of the tree now, destroyed once control is back in the event loop.
    while (splitter->count() > 0) {
        // The base class's widget() is used because the one of this class gives null for a child
        // without an entry.
        QWidget* item = static_cast<QSplitter*>(splitter)->widget(splitter->count() - 1);
        if (Manager != nullptr)
            Manager->detachTree(item);
        item->setParent(nullptr);
        // buildPendingLeaf depends on this delay: it still calls catchUp on the placeholder after
        // the placeholder was removed here.
        item->deleteLater();
    }
}

WidgetContainer* WidgetContainer::newChildContainer()
{
    auto* child = new WidgetContainer(splitter);  // as a leaf, made where it goes
    child->parentContainer = this;
    return child;
}

IKorvanLeafWidget* WidgetContainer::createWidget(QString name)
{
    // The container is emptied before the name is looked up, so an unregistered name returns null
    // and leaves it empty; loadLeaf then puts an UnknownLeafWidget there.
    removeAllItems();
    IWidgetCreator* creator = WidgetFactory::getCreator(name);
    if (creator == nullptr)
        return nullptr;
    // Made in the splitter it goes to: moving a made widget under a new parent would match the
    // application's style sheet against all of it again.
    IKorvanLeafWidget* leaf = creator->create(splitter);
    leaf->connectManager(Manager);
    // The export name recorded here is what save later writes as "Type".
    splitter->addWidget(creator->getExportName(), leaf);
    if (Manager != nullptr) {
        // Registration comes first because setActive gives the keyboard focus only to registered
        // widgets.
        Manager->addWidget(leaf->asQWidget());
        Manager->setActive(leaf->asQWidget());
    }
    label->setText(creator->getLabel());
    return leaf;
}

void WidgetContainer::keepUnknownLeaf(const QString& name, Vector<JsonKeyValue*>* object)
{
    // createWidget has emptied the container already.
    auto* leaf = new UnknownLeafWidget(name, splitter);
    leaf->load(object);
    splitter->addWidget(name, leaf);
    // No creator exists to supply a translated label, so the header shows the kind's raw name.
    label->setText(name);
}

void WidgetContainer::loadLeaf(const QString& name, Vector<JsonKeyValue*>* object)
{
    // A creator is looked up here only for a leaf to be deferred. With DeferSlowKinds set, "Graph"
    // becomes a placeholder while "RSS" is built at once; with the flag clear, both are built at
    // once. A slow kind without a creator takes the direct way too and ends in keepUnknownLeaf.
    IWidgetCreator* creator = DeferSlowKinds && WidgetFactory::isSlowToBuild(name) ? WidgetFactory::getCreator(name) : nullptr;
    if (creator == nullptr) {
        if (IKorvanLeafWidget* leaf = createWidget(name))
            leaf->load(object);
        else
            keepUnknownLeaf(name, object);
        return;
    }
    removeAllItems();
    auto* pending = new PendingLeafWidget(name, splitter);
    pending->load(object);
    if (Manager != nullptr)
        pending->connectManager(Manager);
    splitter->addWidget(name, pending);
    label->setText(creator->getLabel());
    // The leaf last loaded is the active one, as it would have been.
    if (Manager != nullptr)
        Manager->setActive(pending);
}

bool WidgetContainer::buildPendingLeaf()
{
    // Only a container whose single item is a placeholder qualifies; a split, an empty container
    // or a finished leaf gives null.
    auto* pending = dynamic_cast<PendingLeafWidget*>(splitter->count() == 1 ? splitter->widget(0) : nullptr);
    if (pending == nullptr)
        return false;
    const QString kind = pending->getKind();  // the placeholder goes when the leaf comes
    // The kept settings go through a document, as a layout's leaves do.
    QByteArray bytes;
    {
        // The inner block finishes the writer and its buffer before the bytes are read back.
        QBuffer buffer(&bytes);
        Json out;
        out.openFile(WriteBuffer, &buffer);
        out.openObject();
        // load dropped "Type" from the kept members, so it is written anew.
        jsonutil::writeString(out, "Type", kind.toUtf8());
        pending->save(&out, false);
        out.closeObject();
        out.closeFile();
    }
    QBuffer buffer(&bytes);
    Json in;
    in.Parse(ReadChunk, nullptr, &buffer, nullptr);
    Vector<JsonKeyValue*>* object = in.getRoot().getObject();
    // A leaf built becomes the active one: the one active before is again, or this one in
    // the place of an active placeholder.
    QPointer<QWidget> active = Manager != nullptr ? Manager->getActiveWidget() : nullptr;
    // Must be read before loadLeaf, which takes the placeholder off the hub and makes the new leaf
    // active.
    const bool placeholderActive = active == pending;
    if (object != nullptr) {
        // DeferSlowKinds must be false by now: while it is set, loadLeaf would put another
        // placeholder here and a caller repeating until false would not finish.
        loadLeaf(kind, object);
        if (auto* leaf = dynamic_cast<IKorvanLeafWidget*>(splitter->widget(0)))
            pending->catchUp(leaf);
    } else {  // not reached: the document holds its "Type" at least
        removeAllItems();
        keepUnknownLeaf(kind, nullptr);
    }
    if (Manager != nullptr)
        Manager->setActive(placeholderActive ? splitter->widget(0)->asQWidget() : active.data());
    return true;
}

// Builds at most one leaf per call, so a caller can return to the event loop between two slow
// builds and call again until it gets false.
bool WidgetContainer::buildFirstPendingLeaf(QWidget* root)
{
    // findChildren does not include root itself, hence the separate step that puts it in front.
    QList<WidgetContainer*> containers = root->findChildren<WidgetContainer*>();
    if (auto* container = qobject_cast<WidgetContainer*>(root))
        containers.prepend(container);
    for (WidgetContainer* container : std::as_const(containers))
        if (container->buildPendingLeaf())
            return true;
    return false;
}

// Splits the container. With a single leaf "Graph", that leaf goes into a first child with its
// label, the header here is hidden, and a second child gets the new kind, so the splitter ends
// with two entries named "Container".
void WidgetContainer::addWidget(const QString& name, Qt::Orientation orientation)
{
    if (splitter->count() == 1) {
        setHeaderVisible(false);
        splitter->setOrientation(orientation);
        // Read before the move: constructing the child takes the leaf out of this splitter, and
        // its entry goes with it.
        const QString itemName = splitter->widgetName(0);
        IStudioWidget* node = splitter->widget(0);
        if (node != nullptr) {
            auto* first = new WidgetContainer(itemName, node, this);
            first->label->setText(label->text());
            splitter->addWidget(kContainerName, first);
        }
    }
    WidgetContainer* second = newChildContainer();
    second->createWidget(name);
    splitter->addWidget(kContainerName, second);
}

void WidgetContainer::addHorizontalPressed(QString widget)
{
    addWidget(widget, Qt::Horizontal);
}

void WidgetContainer::addVerticalPressed(QString widget)
{
    addWidget(widget, Qt::Vertical);
}

// Takes child out of a split of two and dissolves its sibling, whose items move up into this
// container. The caller decides what becomes of child, whose parentContainer is left as it was.
void WidgetContainer::detachChildContainer(WidgetContainer* child)
{
    if (child == nullptr)
        return;
    if (splitter->count() != 2) {
        qDebug() << "Unable to remove window";
        return;
    }
    if (splitter->indexOf(child) < 0)
        return;
    // With child gone first, the sibling is what remains at index 0.
    child->setParent(nullptr);

    auto* sibling = qobject_cast<WidgetContainer*>(static_cast<QSplitter*>(splitter)->widget(0));
    if (sibling == nullptr) {
        qDebug() << "Unable to remove window";
        return;
    }
    sibling->setParent(nullptr);

    int moved = 0;
    KorvanWidgetSplitter* from = sibling->splitter;
    // Each move takes the item out of the sibling's splitter, so index 0 is the next one and the
    // count falls to zero. An item without an entry cannot be moved by name; it is discarded, or
    // the loop would not advance.
    while (from->count() > 0) {
        const QString name = from->widgetName(0);
        IStudioWidget* node = from->widget(0);
        if (node == nullptr) {
            QWidget* stray = static_cast<QSplitter*>(from)->widget(0);
            if (Manager != nullptr)
                Manager->detachTree(stray);
            stray->setParent(nullptr);
            stray->deleteLater();
            continue;
        }
        if (auto* container = dynamic_cast<WidgetContainer*>(node))
            container->parentContainer = this;
        splitter->addWidget(name, node);
        ++moved;
    }
    splitter->setOrientation(from->orientation());
    // One moved item means this container holds a single item again and needs its header and label
    // back. If the sibling was itself a split, two items arrive, the header stays hidden and only
    // the orientation is taken over.
    if (moved == 1) {
        setHeaderVisible(true);
        label->setText(sibling->label->text());
    }
    sibling->deleteLater();
}

// Does nothing on a root container, which has no parent to give its area to, or on one that does
// not hold exactly one item.
void WidgetContainer::removePressed()
{
    if (splitter->count() != 1 || parentContainer == nullptr)
        return;
    parentContainer->detachChildContainer(this);
    if (Manager != nullptr)
        Manager->detachTree(this);
    setParent(nullptr);
    // Deletion has to wait: this runs from the menu opened in buttonPressed, a local object whose
    // parent is this container and whose exec has not returned yet.
    deleteLater();
}

// Moves the container with its leaf into a window of its own. The hub is not told to detach it, so
// the leaf stays registered and connected.
void WidgetContainer::undockWindow()
{
    if (splitter->count() != 1 || parentContainer == nullptr)
        return;
    // The owner window and the size are taken while the container still sits in its old place.
    auto* window = new QMainWindow(this->window());
    window->resize(size());
    window->setObjectName(QStringLiteral("DataWindow"));
    window->setWindowTitle(tr("Korvan Studio: Data Window"));

    WidgetContainer* former = parentContainer;
    former->detachChildContainer(this);
    // Makes it the root of its window, so its menu no longer offers undocking or removal.
    parentContainer = nullptr;

    window->setCentralWidget(this);
    window->showNormal();
    former->update();
}

void WidgetContainer::buttonPressed()
{
    QMenu menu(this);
    QMenu* typeMenu = menu.addMenu(tr("Set window type"));
    QMenu* horizontalMenu = menu.addMenu(tr("Add window horizontally"));
    QMenu* verticalMenu = menu.addMenu(tr("Add window vertically"));
    for (IWidgetCreator* creator : WidgetFactory::getInstance().getCreators()) {
        // The export name is the key given to createWidget and addWidget; the translated label is
        // for display only.
        const QString name = creator->getExportName();
        connect(typeMenu->addAction(creator->getIcon(), creator->getLabel()), &QAction::triggered,
                this, [this, name] { createWidget(name); });
        connect(horizontalMenu->addAction(creator->getIcon(), creator->getLabel()), &QAction::triggered,
                this, [this, name] { addWidget(name, Qt::Horizontal); });
        connect(verticalMenu->addAction(creator->getIcon(), creator->getLabel()), &QAction::triggered,
                this, [this, name] { addWidget(name, Qt::Vertical); });
    }

    QAction* undock = menu.addAction(tr("Undock window"), this, &WidgetContainer::undockWindow);
    undock->setEnabled(parentContainer != nullptr);
    menu.addSeparator();
    menu.addAction(QIcon(QStringLiteral(":/Icons/Program/Resources/copy16x16.png")),
                   tr("Copy window properties"), this, &WidgetContainer::copyProperties);
    QAction* paste = menu.addAction(QIcon(QStringLiteral(":/Icons/Program/Resources/edit_paste16x16.png")),
                                    tr("Paste window properties"), this, &WidgetContainer::pasteProperties);
    paste->setEnabled(Manager != nullptr && Manager->hasStoredWidgetProperties());
    menu.addSeparator();
    QAction* remove = menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove window"),
                                     this, &WidgetContainer::removePressed);
    remove->setEnabled(parentContainer != nullptr);

    // The button is a direct child of this container, so its position is in the coordinates
    // mapToGlobal expects; the menu opens at the button's lower left corner.
    const QPoint corner = menuButton->pos() + QPoint(0, menuButton->height());
    menu.exec(mapToGlobal(corner));
}

void WidgetContainer::copyProperties()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    // The text holds the whole subtree with its "Type" of "Container", the form load asks for when
    // it is pasted.
    save(&json, false);
    if (json.closeFile() != 0)
        return;
    qDebug() << bytes;
    if (Manager != nullptr)
        Manager->setStoredWidgetProperties(bytes);
}

void WidgetContainer::pasteProperties()
{
    if (Manager == nullptr)
        return;
    QByteArray bytes = Manager->getStoredWidgetProperties();
    QBuffer buffer(&bytes);
    Json json;
    // Text that does not parse is turned down before load, so the present content stays.
    if (json.Parse(ReadChunk, nullptr, &buffer, nullptr) != 0)
        return;
    if (Vector<JsonKeyValue*>* object = json.getRoot().getObject())
        load(object);
}

void WidgetContainer::mousePressEvent(QMouseEvent* event)
{
    // An accepted press does not travel on to the containers around this one.
    event->accept();
}

void WidgetContainer::paintEvent(QPaintEvent*)
{
    // A split container paints nothing itself; its children show which leaf is active.
    if (splitter->count() > 1)
        return;
    QStyleOption option;
    option.initFrom(this);
    IStudioWidget* item = splitter->widget(0);
    // The hub's active widget decides here, not Qt's keyboard focus, so a placeholder that is
    // active without being registered is marked as well.
    if (item != nullptr && Manager != nullptr && item->asQWidget() == Manager->getActiveWidget())
        option.state = QStyle::State_HasFocus;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

int WidgetContainer::save(Json* json, bool isExport)
{
    json->openObject();
    jsonutil::writeString(*json, "Type", "Container");
    jsonutil::writeInt(*json, "Vertical", splitter->orientation() == Qt::Vertical ? 1 : 0);
    json->openObjectVar("Items");
    json->openArray();
    for (int i = 0; i < splitter->count(); ++i) {
        IStudioWidget* node = splitter->widget(i);
        if (node == nullptr)
            continue;
        const QString name = splitter->widgetName(i);
        // A child container writes its own object with its "Type", while a leaf writes only its
        // members. So a leaf such as "Graph" is wrapped here in an object that begins with "Type"
        // set to "Graph".
        if (name == kContainerName) {
            node->save(json, isExport);
        } else {
            json->openObject();
            jsonutil::writeString(*json, "Type", name.toUtf8());
            node->save(json, isExport);
            json->closeObject();
        }
    }
    json->closeArray();
    json->closeObjectVar();
    json->openObjectVar("Sizes");
    json->openArray();
    // The sizes stand in the order of the children, as the items do.
    for (int size : splitter->sizes())
        json->addInt(size);
    json->closeArray();
    json->closeObjectVar();
    json->closeObject();
    return 0;
}

int WidgetContainer::load(Vector<JsonKeyValue*>* object)
{
    // The old content goes before the type is checked, so an object that is refused with 6 leaves
    // the container empty.
    removeAllItems();
    const String* type = Json::findString("Type", object);
    if (type == nullptr || jsonutil::text(type).compare(kContainerName, Qt::CaseInsensitive) != 0)
        return 6;

    // Without a "Vertical" member the present orientation stays.
    if (const int* vertical = Json::findInt("Vertical", object))
        splitter->setOrientation(*vertical != 0 ? Qt::Vertical : Qt::Horizontal);

    if (Vector<JsonValue*>* items = Json::findArray("Items", object)) {
        for (int i = 0; i < int(items->count()); ++i) {
            // An entry that is no object ends the list, whereas an object without a "Type" is only
            // skipped.
            Vector<JsonKeyValue*>* item = Json::findObject(i, items);
            if (item == nullptr)
                break;
            const String* itemType = Json::findString("Type", item);
            if (itemType == nullptr)
                continue;
            const QString name = jsonutil::text(itemType);
            if (name.compare(kContainerName, Qt::CaseInsensitive) == 0) {
                setHeaderVisible(false);
                WidgetContainer* child = newChildContainer();
                child->load(item);
                splitter->addWidget(kContainerName, child);
            } else {
                // loadLeaf empties this container first, so a leaf replaces items loaded before
                // it. Leaves that share an area must each sit in a child container, as save writes
                // them after a split.
                loadLeaf(name, item);
            }
        }
    }

    // Applied last, because QSplitter gives sizes only to children it already has. They act as
    // weights: 300 and 100 in a splitter 800 wide come out at about 600 and 200.
    if (Vector<JsonValue*>* sizes = Json::findArray("Sizes", object)) {
        QList<int> list;
        for (int i = 0; i < int(sizes->count()); ++i) {
            const int* size = Json::findInt(i, sizes);
            if (size == nullptr)
                break;
            list.append(*size);
        }
        splitter->setSizes(list);
    }
    return 0;
}
