import { Search, X } from "lucide-react";
import { useRef, useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { GLOBAL_SEARCH_ID } from "../../kit/ids";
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
  const field = useRef<HTMLInputElement>(null);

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

  const placeholder = t("search.placeholder");
  return (
    <form role="search" onSubmit={submit} className="relative mx-auto w-full max-w-md min-w-0">
      <Search size={15} aria-hidden className="pointer-events-none absolute top-1/2 left-2.5 -translate-y-1/2 text-fg-3" />
      <input
        ref={field}
        id={GLOBAL_SEARCH_ID}
        type="text"
        value={text}
        onChange={(event) => edit(event.target.value)}
        placeholder={placeholder}
        aria-label={placeholder}
        autoComplete="off"
        spellCheck={false}
        className="h-8 w-full rounded-lg bg-surface-2 pr-8 pl-8 text-[13px] text-fg placeholder:text-fg-3 focus:bg-surface focus:outline-2 focus:outline-accent"
      />
      {text !== "" && (
        <button
          type="button"
          aria-label={t("search.clear")}
          title={t("search.clear")}
          onClick={() => {
            edit("");
            field.current?.focus();
          }}
          className="absolute top-1/2 right-1.5 inline-flex size-5 -translate-y-1/2 items-center justify-center rounded-md text-fg-3 hover:bg-surface hover:text-fg"
        >
          <X size={13} aria-hidden />
        </button>
      )}
    </form>
  );
}
