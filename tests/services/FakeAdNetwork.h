// An advertising network that records what the ads ask of it; loads answer at once and fail
// while `failing` is on.
#pragma once

#include <memory>
#include <string>

#include "services/AdNetwork.h"

// Hands out banners and interstitials that write what is asked of them into one Log shared by
// reference, so the Log must outlive the network and its ads. A test sets `failing` there and
// reads the counts back. Load runs its callback before it returns, so a handler set afterwards
// misses the answer.
class FakeAdNetwork : public AdNetwork {
public:
    struct Log {
        bool failing = false;
        // Failed loads count too: one failure and one success leave bannerLoads at 2.
        int bannerLoads = 0, interstitialLoads = 0, interstitialShows = 0;
        bool bannerVisible = false;
        // Not owned; null when no interstitial is showing.
        AdInterstitial* open = nullptr;
    };

    class Banner : public AdBanner {
    public:
        explicit Banner(Log& log) : log_(log) {}
        void Load() override {
            ++log_.bannerLoads;
            if (log_.failing) {
                if (onFailed) onFailed("no fill");
            } else if (onLoaded) {
                onLoaded();
            }
        }
        void Show() override { log_.bannerVisible = true; }
        void Hide() override { log_.bannerVisible = false; }

    private:
        Log& log_;
    };

    class Interstitial : public AdInterstitial {
    public:
        explicit Interstitial(Log& log) : log_(log) {}
        ~Interstitial() override {
            // Another ad may be open by now, and its pointer must stay.
            if (log_.open == this) log_.open = nullptr;
        }
        void Load() override {
            ++log_.interstitialLoads;
            loaded_ = !log_.failing;
            if (!loaded_) {
                if (onFailed) onFailed("no fill");
            } else if (onLoaded) {
                onLoaded();
            }
        }
        void Show() override {
            ++log_.interstitialShows;
            // Each load is good for one showing.
            loaded_ = false;
            log_.open = this;
            if (onOpening) onOpening();
        }
        bool IsLoaded() const override { return loaded_; }
        void Close() {
            // Cleared before the callback, so an ad shown from onClosed stays recorded.
            log_.open = nullptr;
            if (onClosed) onClosed();
        }

    private:
        Log& log_;
        bool loaded_ = false;
    };

    explicit FakeAdNetwork(Log& log) : log_(log) {}
    void Initialize(std::function<void()> done) override { done(); }
    std::unique_ptr<AdBanner> CreateBanner(const std::string&) override {
        return std::make_unique<Banner>(log_);
    }
    std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string&) override {
        return std::make_unique<Interstitial>(log_);
    }

private:
    Log& log_;
};
