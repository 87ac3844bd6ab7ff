// Owning handles for the GLib objects and errors that the cabinet code uses, so that every
// early return releases them.
#pragma once

#include <glib-object.h>

#include <string>

namespace tess {

template <typename T>
class GObjectHandle {
  public:
    explicit GObjectHandle(T* object = nullptr) : object_(object) {}
    ~GObjectHandle() {
        if (object_)
            g_object_unref(object_);
    }
    GObjectHandle(const GObjectHandle&) = delete;
    GObjectHandle& operator=(const GObjectHandle&) = delete;

    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    T* object_;
};

class GErrorHandle {
  public:
    GErrorHandle() = default;
    ~GErrorHandle() { Clear(); }
    GErrorHandle(const GErrorHandle&) = delete;
    GErrorHandle& operator=(const GErrorHandle&) = delete;

    // For a GError** argument; an earlier error is dropped first.
    GError** out() {
        Clear();
        return &error_;
    }
    std::string Message() const {
        return error_ && error_->message ? error_->message : "unknown error";
    }

  private:
    void Clear() {
        if (error_)
            g_error_free(error_);
        error_ = nullptr;
    }
    GError* error_ = nullptr;
};

}  // namespace tess
