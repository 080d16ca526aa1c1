// The route table. Hash routes: the main window starts on "/", the floating
// window on "/float". Each page is one line here.
import { lazy, Suspense } from "react";
import { useRoutes, type RouteObject } from "react-router";
import {
  CategoriesPage,
  CategoryPage,
  ChannelPage,
  ChannelsPage,
  CollectionPage,
  HomePage,
  LibraryPage,
  NewVideosPage,
  NotFoundPage,
  PeoplePage,
  PlaylistPage,
  RandomPage,
  SearchPage,
  TagPageRoute,
  TopicsPage,
} from "../catalogue";
import { FloatPage, LivePage, LiveTvPage, WatchPageRoute } from "../player";
import { AppLayout } from "./layout/AppLayout";

const LegalPage = lazy(() => import("./legal/LegalPage").then((module) => ({ default: module.LegalPage })));
const SettingsPage = lazy(() => import("./settings/SettingsPage").then((module) => ({ default: module.SettingsPage })));

/** The pages inside the layout, by path relative to "/". */
const LAYOUT_ROUTES: RouteObject[] = [
  { index: true, element: <HomePage /> },
  { path: "new", element: <NewVideosPage /> },
  { path: "categories", element: <CategoriesPage /> },
  { path: "categories/:slug", element: <CategoryPage /> },
  { path: "channels", element: <ChannelsPage /> },
  { path: "channels/:id", element: <ChannelPage /> },
  { path: "collections/:slug", element: <CollectionPage /> },
  { path: "playlists/:id", element: <PlaylistPage /> },
  { path: "people", element: <PeoplePage /> },
  { path: "people/:slug", element: <TagPageRoute kind="person" /> },
  { path: "topics", element: <TopicsPage /> },
  { path: "topics/:slug", element: <TagPageRoute kind="topic" /> },
  { path: "live", element: <LivePage /> },
  { path: "live/tv/:slug", element: <LiveTvPage /> },
  { path: "random", element: <RandomPage /> },
  { path: "library", element: <LibraryPage /> },
  { path: "settings", element: <SettingsPage /> },
  { path: "legal", element: <LegalPage /> },
  { path: "search", element: <SearchPage /> },
  { path: "watch/:id", element: <WatchPageRoute /> },
  // Any other path inside the layout: the not-found page.
  { path: "*", element: <NotFoundPage /> },
];

const ROUTES: RouteObject[] = [
  {
    path: "/float",
    element: (
      <Suspense fallback={null}>
        <FloatPage />
      </Suspense>
    ),
  },
  { path: "/", element: <AppLayout />, children: LAYOUT_ROUTES },
];

/** The page of the current location; render it inside a router. */
export function AppRoutes() {
  return useRoutes(ROUTES);
}
