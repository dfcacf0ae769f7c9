#pragma once
// Documents and their views: a document announces each change with a hint, and every view
// registered with it reacts in OnUpdate. All on the UI thread.

#include <cstdint>
#include <vector>

class CDocument;

class CView {
 public:
  CView() = default;
  virtual ~CView();  // leaves its document
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  CDocument* GetDocument() const { return m_pDocument; }

  // lHint says what changed; pHint carries a number (or, for a few hints, a pointer) with it.
  // Hint 0 is the first update that every view gets once it is set up.
  virtual void OnUpdate(CView* pSender, long lHint, uintptr_t pHint) = 0;
  // Called once the view and its document are set up; by default the first update.
  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, 0); }

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

class CDocument {
 public:
  CDocument() = default;
  virtual ~CDocument();  // the views stay, without a document
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  // A view belongs to one document at a time; adding it here takes it from the last one.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_views; }

  // Calls OnUpdate of every view but pSender, in the order they were added, and returns when
  // all have reacted. A view removed by an earlier view's reaction is not called; one added
  // meanwhile waits for the next hint.
  void UpdateAllViews(CView* pSender, long lHint = 0, uintptr_t pHint = 0);
  void SendInitialUpdate();

 private:
  // A walk over the views under way (hints may nest); removing a view moves its bounds.
  struct Walk {
    std::size_t next, end;
    Walk* outer;
  };
  void ForEachView(CView* pSkip, void (*call)(CView*, CView*, long, uintptr_t), long lHint,
                   uintptr_t pHint);

  std::vector<CView*> m_views;
  Walk* m_pWalk = nullptr;
};
