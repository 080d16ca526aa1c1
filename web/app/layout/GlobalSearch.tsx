import { useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { GLOBAL_SEARCH_ID } from "../../kit/ids";
import { SearchField } from "../../kit/ui";
import { fieldTextOnArrival, routePathOf, searchFieldText, searchNavigation } from "./search";

export function GlobalSearch() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const fromLocation = searchFieldText(pathname, search);
  const [text, setText] = useState(fromLocation);
  const [shown, setShown] = useState(fromLocation);
  // The address when the viewer last changed the text.
  const [editedAt, setEditedAt] = useState<string | null>(null);

  // A new search, going back between searches or leaving the search page puts its query in the field.
  if (fromLocation !== shown) {
    setShown(fromLocation);
    setText(fieldTextOnArrival(fromLocation, text, editedAt, window.location.hash));
    setEditedAt(null);
  }
  const edit = (next: string) => {
    setText(next);
    setEditedAt(window.location.hash);
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    // While the next page's code loads, the router still reports the page
    // being left; the address already names the page the viewer is on.
    const target = searchNavigation(text, routePathOf(window.location.hash));
    if (target) void navigate(target.to, { replace: target.replace });
  };

  return (
    <form role="search" onSubmit={submit} className="mx-auto w-full max-w-md min-w-0">
      <SearchField look="bar" id={GLOBAL_SEARCH_ID} value={text} onChange={edit} placeholder={t("search.placeholder")} />
    </form>
  );
}
