#include "tallyra/ui/LaterWarnings.h"

#include <algorithm>
#include <utility>

namespace tallyra::ui {

LaterWarnings::LaterWarnings(UiThread& ui, std::function<void(const std::string&)> show)
    : ui_(ui), queue_(std::make_shared<Queue>(Queue{std::move(show), {}, {}})) {}

void LaterWarnings::Show(std::string_view text) {
  Queue& queue = *queue_;
  if (text == queue.open ||
      std::find(queue.waiting.begin(), queue.waiting.end(), text) != queue.waiting.end())
    return;
  queue.waiting.emplace_back(text);
  PostNext(ui_, queue_);
}

void LaterWarnings::PostNext(UiThread& ui, const std::shared_ptr<Queue>& queue) {
  // The hand-off runs its calls only while it lasts.
  ui.Post([&ui, weak = std::weak_ptr<Queue>(queue)] {
    if (const std::shared_ptr<Queue> alive = weak.lock()) ShowNext(ui, alive);
  });
}

void LaterWarnings::ShowNext(UiThread& ui, const std::shared_ptr<Queue>& queue) {
  // One box at a time; the next comes when this one is closed.
  if (queue->waiting.empty() || !queue->open.empty()) return;
  queue->open = std::move(queue->waiting.front());
  queue->waiting.pop_front();
  try {
    queue->show(queue->open);
  } catch (...) {
    queue->open.clear();
    throw;
  }
  queue->open.clear();
  if (!queue->waiting.empty()) PostNext(ui, queue);
}

}  // namespace tallyra::ui
