#include "player/render/flash/flash_host_on_demand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QWidget>

#include "common/records.h"
#include "common/trace_log.h"
#include "player/render/flash/flash_host_module.h"
#include "player/render/flash/flash_runtime.h"
#include "player/render/hosts/flash_host_maker.h"
#include "player/render/hosts/media_host.h"

// Qt's own setter of the context that every OpenGL context of the application shares; the web
// engine needs one. Qt makes it when the application starts with Qt::AA_ShareOpenGLContexts, which
// would load the OpenGL drivers into every maker; the maker makes it when it needs it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace tess::render {

namespace {

// Shares the application's OpenGL contexts from now on, as the web engine needs. As when Qt does
// it at its start, a context that cannot be made (no OpenGL on the platform) is shared all the
// same: the web engine then draws without OpenGL.
void ShareOpenGLContexts() {
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(qApp);
    context->create();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qt_gl_set_global_share_context(context);
}

// Opened once a run and never closed: its hosts live as long as their slide areas. Looked for
// in `folder`, else where the installation puts it (../lib/tessavue beside bin/).
FlashHostEntry OpenModule(const std::string& folder, std::string* problem) {
    static FlashHostEntry entry = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QDir beside(QString::fromStdString(folder));
        QString path = beside.filePath(kFlashHostModuleName);
        if (!QFileInfo::exists(path))
            path = beside.filePath(QString("../lib/tessavue/") + kFlashHostModuleName);
        QLibrary module(path);
        if (!module.load())
            failure = module.errorString().toStdString();
        else if (!(entry = reinterpret_cast<FlashHostEntry>(module.resolve(kFlashHostEntryName))))
            failure = path.toStdString() + " has no " + kFlashHostEntryName;
    }
    *problem = failure;
    return entry;
}

class FlashHostOnDemand : public QWidget, public MediaHost, public FlashHostFacts {
  public:
    FlashHostOnDemand(QWidget* slideArea, std::string moduleFolder, std::function<void()> failed)
        : QWidget(slideArea), moduleFolder_(std::move(moduleFolder)), failed_(std::move(failed)) {
        setObjectName("FlashOnDemand");
        hide();
    }

    int Kind() const override { return kindFlash; }
    QWidget* Widget() override { return host_ ? host_->Widget() : this; }
    bool Load(const HostRequest& request) override {
        if (!Make()) {
            error_ = "Flash is not installed: " + QString::fromStdString(problem_);
            return false;
        }
        return host_->Load(request);
    }
    QSize NaturalPixels() const override { return host_ ? host_->NaturalPixels() : QSize(); }
    void Stop() override {
        if (host_)
            host_->Stop();
    }
    void SetDrawing(HostDrawing drawing) override {
        if (host_)
            host_->SetDrawing(drawing);
    }
    QString LastError() const override { return host_ ? host_->LastError() : error_; }
    bool ShowsStill() const override { return host_ && host_->ShowsStill(); }
    bool FirstFrameShown() const override { return !host_ || host_->FirstFrameShown(); }
    bool LoadMayRetry() const override { return host_ && host_->LoadMayRetry(); }
    void SetPaused(bool paused) override {
        if (host_)
            host_->SetPaused(paused);
    }
    double LengthSeconds() const override { return host_ ? host_->LengthSeconds() : 0; }
    bool ClipAtEnd() override { return !Working() || (host_ && host_->ClipAtEnd()); }

    int TotalFrames() const override { return host_ ? facts_->TotalFrames() : 0; }
    bool Working() const override { return problem_.empty() && (!host_ || facts_->Working()); }

  private:
    bool Make() {
        if (host_)
            return facts_->Working();
        if (!problem_.empty())
            return false;
        const std::string runtime =
            FindFlashRuntime(QCoreApplication::applicationDirPath().toStdString());
        FlashHostEntry entry = nullptr;
        if (runtime.empty())
            problem_ = "the Flash runtime (ruffle.js) is not in any tessavue/flash folder";
        else {
            ShareOpenGLContexts();
            entry = OpenModule(moduleFolder_, &problem_);
        }
        if (entry) {
            const FlashModuleTrace trace{
                &Trace,
                static_cast<void (*)(std::string_view, std::string_view)>(&TraceCaughtError),
                static_cast<void (*)(std::string_view)>(&TraceCaughtError)};
            const FlashHostMade made = entry(parentWidget(), runtime, failed_, trace, &problem_);
            host_ = made.host;
            facts_ = made.facts;
        }
        if (!host_) {
            if (problem_.empty())
                problem_ = "the Flash host could not be made";
            TraceCaughtError("FlashHostOnDemand", "Flash is not installed: " + problem_);
            if (failed_)
                failed_();
            return false;
        }
        QWidget* widget = host_->Widget();
        // Where a host made with the slide area would be: under the area's captions, label and
        // covers, which were made after the hosts.
        widget->stackUnder(this);
        if (hasMouseTracking()) {
            widget->setMouseTracking(true);
            for (QWidget* child : widget->findChildren<QWidget*>())
                child->setMouseTracking(true);
        }
        host_->ClipFinished = [this] {
            if (ClipFinished)
                ClipFinished();
        };
        return true;
    }

    const std::string moduleFolder_;
    std::function<void()> failed_;
    MediaHost* host_ = nullptr;  // a child of the slide area, as this is
    FlashHostFacts* facts_ = nullptr;
    std::string problem_;
    QString error_;
};

}  // namespace

void RegisterFlashHostOnDemand(const std::string& moduleFolder) {
    const std::string folder =
        moduleFolder.empty() ? QCoreApplication::applicationDirPath().toStdString() : moduleFolder;
    RegisterFlashHostMaker(
        [folder](QWidget* slideArea, std::function<void()> failed, std::string*) -> MediaHost* {
            return new FlashHostOnDemand(slideArea, folder, std::move(failed));
        });
}

}  // namespace tess::render
