/*
 * Keeps documents and views linked both ways: each view points to at most one document, and the
 * document lists its views in the order they were added. A destructor on either side breaks the
 * link. Hints go out through ForEachView, and each walk stays registered in m_pWalk so that
 * RemoveView can shift its indices while it is under way.
 */
#include "platform/document.h"

#include <algorithm>

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

CDocument::~CDocument() {
  // Nulls each back-pointer so that a view destroyed later does not call into this document.
  for (CView* v : m_views) v->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView) {
  if (!pView || pView->m_pDocument == this) return;
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  const std::size_t index = static_cast<std::size_t>(it - m_views.begin());
  m_views.erase(it);
  pView->m_pDocument = nullptr;
  // Example: with views A, B, C and next at 2 (B just called), B removing A shifts next to 1 and
  // end to 2, so C is still called.
  for (Walk* w = m_pWalk; w; w = w->outer) {
    if (index < w->next) --w->next;
    if (index < w->end) --w->end;
  }
}

// Walks the views by index rather than over a copy: a hint goes out for every blow, and this
// way sending one allocates nothing.
void CDocument::ForEachView(CView* pSkip, void (*call)(CView*, CView*, long, uintptr_t), long lHint,
                            uintptr_t pHint) {
  Walk walk{0, m_views.size(), m_pWalk};
  m_pWalk = &walk;
  while (walk.next < walk.end) {
    CView* v = m_views[walk.next++];
    if (v != pSkip) call(v, pSkip, lHint, pHint);
  }
  m_pWalk = walk.outer;
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, uintptr_t pHint) {
  ForEachView(
      pSender,
      [](CView* v, CView* sender, long hint, uintptr_t p) { v->OnUpdate(sender, hint, p); }, lHint,
      pHint);
}

void CDocument::SendInitialUpdate() {
  ForEachView(
      nullptr, [](CView* v, CView*, long, uintptr_t) { v->OnInitialUpdate(); }, 0, 0);
}
