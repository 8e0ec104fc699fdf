#pragma once
// A value made on first use, safe to ask for from several threads. A copy
// starts empty and makes the value again from its own owner's data.
#include <memory>
#include <mutex>

template <class T> class LazyValue
{
  public:
    LazyValue() = default;
    LazyValue(const LazyValue &) {}
    LazyValue &operator=(const LazyValue &)
    {
        std::lock_guard<std::mutex> lock(mutex);
        value.reset();
        return *this;
    }

    template <class Make> const T &get(Make make) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!value)
            value = std::make_unique<T>(make());
        return *value;
    }

  private:
    mutable std::mutex mutex;
    mutable std::unique_ptr<T> value;
};
